#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace glintfall {

// Draws only the stretches of the long map that are near the view: every stretch (a band of the
// content, one screen tall) has a canvas group that is made invisible while it is out of sight.
class MapCulling : public gf::Component {
public:
    gf::WeakRef<gf::RectTransform> content;
    gf::WeakRef<gf::RectTransform> viewport;
    std::vector<gf::WeakRef<gf::CanvasGroup>> stretches;  // bottom to top
    float stretchHeight = 1280.0f;
    float margin = 240.0f;

    // Stretches drawn in the last update.
    int VisibleCount() const { return m_visible; }

protected:
    void LateUpdate() override;

private:
    int m_visible = 0;
};

}  // namespace glintfall
