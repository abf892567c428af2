/*
 * Turns anchors, pivot and size into a rectangle in the object's own space and a pivot position in
 * the parent's space, then writes that position to the Transform. Sizes are computed on demand
 * through the nearest RectTransform above, while a canvas root takes its size from the canvas.
 * Screen conversions read the Transforms, so by default they first lay out the whole chain from
 * the top down.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace gf {

RectTransform& EnsureRectTransform(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

namespace {
// The nearest RectTransform above `object`, skipping plain objects.
RectTransform* ParentRectTransform(const GameObject& object) {
    for (GameObject* p = object.Parent(); p; p = p->Parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}
}  // namespace

gf::Rect RectTransform::ComputeLocalRect(const gf::Rect& parent) const {
    if (m_rootOf) {
        // The canvas' own rectangle ignores its anchors and is centred on the origin: 800 by 600
        // gives x -400 and y -300.
        const Vec2 size = m_rootOf->Size();
        return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    }
    // Anchors 0 and 1 in a parent 200 wide with sizeDelta.x -20 give w 180; pivot 0.5 then puts x
    // at -90.
    const float w = (anchorMax.x - anchorMin.x) * parent.w + sizeDelta.x;
    const float h = (anchorMax.y - anchorMin.y) * parent.h + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vec2 RectTransform::ComputePosition(const gf::Rect& parent) const {
    const Vec2 aMin{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    const Vec2 aMax{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    // The pivot also picks the point between the anchors: for anchors at 0 and 200, pivot 0.25
    // gives 50.
    const Vec2 reference{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    return reference + anchoredPosition;
}

gf::Rect RectTransform::ParentRect() const {
    RectTransform* parent = ParentRectTransform(gameObject());
    // Recursive: the parent's LocalRect asks for its own parent in turn, until a canvas root or
    // the topmost RectTransform.
    return parent ? parent->LocalRect() : gf::Rect{};
}

gf::Rect RectTransform::LocalRect() const { return ComputeLocalRect(m_rootOf ? gf::Rect{} : ParentRect()); }

Vec2 RectTransform::Size() const {
    const gf::Rect r = LocalRect();
    return {r.w, r.h};
}

gf::Rect RectTransform::Rect() const {
    const gf::Rect parent = ParentRect();
    const gf::Rect local = ComputeLocalRect(parent);
    const Vec2 p = ComputePosition(parent);
    return {p.x + local.x, p.y + local.y, local.w, local.h};
}

gf::Rect RectTransform::Apply(const gf::Rect& parentLocalRect) {
    if (m_rootOf) return ComputeLocalRect(parentLocalRect);
    Transform& t = transform();
    // Someone moved the Transform since the last layout: keep that as a change of position.
    const Vec2 current = t.LocalPosition();
    // If the last layout wrote 10 and a tween has since put the Transform at 15, anchoredPosition
    // grows by 5, so the layout below does not undo the move.
    if (current != m_written) anchoredPosition += current - m_written;
    const Vec2 p = ComputePosition(parentLocalRect);
    t.SetLocalPosition(p);
    // Must follow each write, or the next Apply would take the layout's own change for an outside
    // move.
    m_written = p;
    return ComputeLocalRect(parentLocalRect);
}

void RectTransform::Refresh() {
    // Top-down, so each step sees its parent already placed.
    RectTransform* chain[64];
    int n = 0;
    for (RectTransform* rt = this; rt && n < 64; rt = ParentRectTransform(rt->gameObject())) chain[n++] = rt;
    for (int i = n - 1; i >= 0; --i) {
        if (chain[i]->m_rootOf) {
            // Apply returns early for a root without touching its Transform, so the canvas places
            // it.
            chain[i]->m_rootOf->ApplyRoot();
            continue;
        }
        chain[i]->Apply(i + 1 < n ? chain[i + 1]->LocalRect() : gf::Rect{});
    }
}

Affine RectTransform::LocalToScreen(bool refresh) const {
    // Even this const query can write the Transform and anchoredPosition of the whole chain.
    if (refresh) const_cast<RectTransform*>(this)->Refresh();
    Affine flip;
    flip.d = -1.0f;
    // World y is up and screen y down: with a height of 600, y 100 becomes 500.
    flip.ty = static_cast<float>(Screen::Height());
    return flip * transform().LocalToWorld();
}

Quad RectTransform::ScreenQuad() const { return Quad::FromLocal(LocalToScreen(), LocalRect()); }

gf::Rect RectTransform::ScreenRect() const { return ScreenQuad().Bounds(); }

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const { return LocalToScreen().Inverse().Apply(screen); }

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const Vec2 p = ScreenToLocalPoint(screen);
    const gf::Rect r = LocalRect();
    // Left and bottom edges count, right and top do not, so two touching rectangles do not both
    // claim a point.
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::SetSize(Vec2 size) {
    const gf::Rect parent = ParentRect();
    // Solves the size formula for sizeDelta: 150 wanted with anchors 0.5 apart in a parent 200
    // wide gives 50.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parent.w, size.y - (anchorMax.y - anchorMin.y) * parent.h};
}

Canvas* RectTransform::canvas() const {
    for (GameObject* o = &gameObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace gf
