/*
 * Ties a drawable to its RectTransform, held by a weak reference that is renewed when empty, and
 * tests screen points against that rectangle.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace gf {

void Graphic::Awake() { m_rect = &EnsureRectTransform(gameObject()); }

RectTransform& Graphic::rectTransform() const {
    if (RectTransform* rt = m_rect.Get()) return *rt;
    RectTransform& rt = EnsureRectTransform(gameObject());
    m_rect = &rt;
    return rt;
}

bool Graphic::Raycast(Vec2 screen) const {
    const RectTransform& rt = rectTransform();
    // Testing in own space also handles rotated and scaled rectangles; half-open edges keep
    // touching neighbours from both being hit.
    const Vec2 p = rt.LocalToScreen(false).Inverse().Apply(screen);
    const Rect r = rt.LocalRect();
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

}  // namespace gf
