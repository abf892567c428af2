/*
 * Walks the canvas trees depth first and returns the object a screen point falls on. Each canvas
 * is laid out just before it is searched, so the rectangles tested are current, and a hit leaves
 * the canvases below it untouched. HitNode checks an object's own components for reasons to give
 * up before it looks at children or graphics, so one refusal removes the whole subtree.
 */
#include "engine/ui/ui_raycaster.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace gf {

GameObject* UiRaycaster::Raycast(World& world, Vec2 screen) {
    CollectCanvases(world, m_canvases);
    for (size_t i = m_canvases.size(); i-- > 0;) {
        Canvas& canvas = *m_canvases[i];
        LayoutCanvas(canvas);
        if (GameObject* hit = HitNode(canvas.gameObject(), screen)) return hit;
    }
    return nullptr;
}

GameObject* UiRaycaster::HitNode(GameObject& o, Vec2 screen) {
    if (!o.ActiveSelf() || o.IsBeingDestroyed()) return nullptr;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (!c.Enabled() || c.IsBeingDestroyed()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(&c); g && !g->blocksRaycasts) return nullptr;
        if (dynamic_cast<RectMask*>(&c)) {
            // The mask is tested by the bounds of its rectangle in screen space; without a
            // RectTransform it cuts nothing away.
            const RectTransform* rt = o.GetComponent<RectTransform>();
            if (rt && !Quad::FromLocal(rt->LocalToScreen(false), rt->LocalRect()).Bounds().Contains(screen)) return nullptr;
        }
    }
    for (size_t i = o.ChildCount(); i-- > 0;)
        if (GameObject* hit = HitNode(o.Child(i), screen)) return hit;
    for (size_t i = o.ComponentCount(); i-- > 0;) {
        Component& c = o.ComponentAt(i);
        if (!c.Enabled() || c.IsBeingDestroyed()) continue;
        if (auto* g = dynamic_cast<Graphic*>(&c); g && g->raycastTarget && g->Raycast(screen)) return &o;
    }
    return nullptr;
}

}  // namespace gf
