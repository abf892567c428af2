/*
 * Tests points against, and measures the world bounds of, a box placed by its offset and size in
 * the owner's local space.
 */
#include "engine/input/box_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace gf {

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    const Affine& m = transform().LocalToWorld();
    const float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-12f) return false;  // squashed flat: covers nothing
    // In local space the box is axis-aligned even when the object is rotated. A width of 4 accepts
    // x from -2 to 2, edges included.
    const Vec2 p = m.Inverse().Apply(world) - offset;
    return std::fabs(p.x) <= std::fabs(size.x) * 0.5f && std::fabs(p.y) <= std::fabs(size.y) * 0.5f;
}

Rect BoxCollider2D::Bounds() const {
    const Affine& m = transform().LocalToWorld();
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners are needed, since rotation can make any of them the extreme one.
    for (Vec2 c : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
        const Vec2 p = m.Apply(c + offset);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace gf
