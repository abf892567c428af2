/*
 * Lays out and draws one canvas at a time, in the order CollectCanvases gives. DrawNode recurses
 * through the tree with one shared context, so each call must put back the alpha and clip it
 * changed.
 */
#include "engine/ui/canvas_pass.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace gf {

void CanvasPass::Draw(Renderer& renderer, World& world) {
    CollectCanvases(world, m_canvases);
    for (Canvas* canvas : m_canvases) {
        LayoutCanvas(*canvas);
        UiDrawContext context{renderer, 1.0f, canvas->ScaleFactor()};
        DrawNode(canvas->gameObject(), context);
    }
}

void CanvasPass::DrawNode(GameObject& o, UiDrawContext& context) {
    const float parentAlpha = context.alpha;
    RectMask* mask = nullptr;
    // Groups and masks are gathered before anything is drawn, so their place among the components
    // does not matter.
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (!c.Enabled() || c.IsBeingDestroyed()) continue;
        if (auto* g = c.As<CanvasGroup>()) {
            context.alpha = g->ignoreParentGroups ? g->alpha : context.alpha * g->alpha;
        } else if (auto* m = c.As<RectMask>()) {
            mask = m;
        }
    }
    // At zero alpha the object's graphics and its whole subtree are skipped.
    if (context.alpha > 0.0f) {
        for (size_t i = 0; i < o.ComponentCount(); ++i) {
            Component& c = o.ComponentAt(i);
            if (!c.Enabled() || c.IsBeingDestroyed()) continue;
            if (auto* g = c.As<Graphic>()) g->Draw(context);
        }
        // Pushed after the object's own graphics, so the mask cuts only its children.
        if (mask) {
            const RectTransform* rt = o.GetComponent<RectTransform>();
            if (rt) context.renderer.PushClip(Quad::FromLocal(rt->LocalToScreen(false), rt->LocalRect()).Bounds());
            else mask = nullptr;
        }
        if (!context.renderer.ClipIsEmpty()) {
            for (size_t i = 0; i < o.ChildCount(); ++i) {
                GameObject& child = o.Child(i);
                if (child.ActiveSelf() && !child.IsBeingDestroyed()) DrawNode(child, context);
            }
        }
        if (mask) context.renderer.PopClip();
    }
    // Siblings drawn next must start from the parent's alpha.
    context.alpha = parentAlpha;
}

}  // namespace gf
