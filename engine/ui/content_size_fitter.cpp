/*
 * Sets sizeDelta so that the rectangle reaches its content's preferred size. An enabled layout
 * group wins over text, and with neither the current size is used.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace gf {

void ContentSizeFitter::Fit(RectTransform& rect, const Rect& parent) {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    Vec2 preferred = rect.Size();
    const GameObject& o = gameObject();
    if (const LayoutGroup* g = o.GetComponent<LayoutGroup>(); g && g->Enabled()) {
        preferred = g->PreferredSize();
    } else if (Text* t = o.GetComponent<Text>(); t && t->Enabled()) {
        preferred = t->PreferredSize();
    }
    // sizeDelta adds to the anchored span: for a preferred width of 300, anchors 0 to 1 and a
    // parent 200 wide, it becomes 100.
    if (horizontalFit == FitMode::PreferredSize) rect.sizeDelta.x = preferred.x - (rect.anchorMax.x - rect.anchorMin.x) * parent.w;
    if (verticalFit == FitMode::PreferredSize) rect.sizeDelta.y = preferred.y - (rect.anchorMax.y - rect.anchorMin.y) * parent.h;
}

}  // namespace gf
