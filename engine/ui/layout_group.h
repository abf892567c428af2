#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"

namespace gf {

class RectTransform;

struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

// Arranges the active children of its object in a row or a column, inside `padding`, `spacing` apart,
// the whole run placed by `childAlignment`. With childControlWidth/Height the group sets the
// children's sizes (their preferred size, see LayoutElement, or their current size); with
// childForceExpand the free space is shared out among them. Children are anchored to the top-left
// corner and placed through their RectTransform. See HorizontalLayoutGroup and VerticalLayoutGroup.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    // Lays the children out in this object's own-space rectangle.
    void Arrange(const Rect& localRect);
    // Size the children need, padding included (canvas units).
    Vec2 PreferredSize() const;

protected:
    explicit LayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    void Collect(std::vector<RectTransform*>& out) const;
    static Vec2 PreferredSizeOf(RectTransform& child);

    bool m_vertical;
    std::vector<RectTransform*> m_children;
};

}  // namespace gf
