#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace glintfall {

// Keeps only the stretches of the long map that are near the view: every stretch (a band of the
// content, one screen tall) is switched off while it is out of sight, so that neither the layout nor
// the drawing walks its buttons. For the first frame every stretch stays on, so that every button
// starts (the order buttons decide at start which order popup opens); the order manager keeps the
// countdowns of switched-off orders running.
class MapCulling : public gf::Component {
public:
    gf::WeakRef<gf::RectTransform> content;
    gf::WeakRef<gf::RectTransform> viewport;
    std::vector<gf::WeakRef<gf::GameObject>> stretches;  // bottom to top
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
