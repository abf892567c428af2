/*
 * Finds the canvases to show and lays out each tree from the top down. Each child is placed in the
 * rectangle its parent has just received, so parents must come first.
 */
#include "engine/ui/canvas_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace gf {
namespace {

void CollectIn(GameObject& o, std::vector<Canvas*>& out) {
    if (!o.ActiveSelf() || o.IsBeingDestroyed()) return;
    // A disabled canvas does not end the search, so enabled canvases below it are still found.
    if (Canvas* c = o.GetComponent<Canvas>(); c && c->Enabled()) {
        out.push_back(c);
        return;  // a canvas inside a canvas is part of it
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) CollectIn(o.Child(i), out);
}

template <class T>
T* Enabled(const GameObject& o) {
    T* t = o.GetComponent<T>();
    return t && t->Enabled() ? t : nullptr;
}

void LayoutChildren(GameObject& o, const Rect& localRect) {
    // The group arranges before the loop applies the children's rectangles.
    if (LayoutGroup* g = Enabled<LayoutGroup>(o)) g->Arrange(localRect);
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        GameObject& child = o.Child(i);
        if (!child.ActiveSelf() || child.IsBeingDestroyed()) continue;
        Rect r = localRect;  // a plain object passes its parent's rectangle on
        if (RectTransform* rt = child.GetComponent<RectTransform>()) {
            // Fit changes sizeDelta, so it has to run before Apply places the rectangle.
            if (ContentSizeFitter* f = Enabled<ContentSizeFitter>(child)) f->Fit(*rt, localRect);
            r = rt->Apply(localRect);
        }
        LayoutChildren(child, r);
    }
}

}  // namespace

void CollectCanvases(World& world, std::vector<Canvas*>& out) {
    out.clear();
    world.ForEachRoot([&](GameObject& root) { CollectIn(root, out); });
    // The sort must be stable to keep scene order among canvases with equal sortOrder.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

void LayoutCanvas(Canvas& canvas) {
    canvas.ApplyRoot();
    LayoutChildren(canvas.gameObject(), canvas.rectTransform().LocalRect());
}

}  // namespace gf
