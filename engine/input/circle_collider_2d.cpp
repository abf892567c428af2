/*
 * Tests points and builds bounds for a circle in world space, from the transformed offset and a
 * single world radius.
 */
#include "engine/input/circle_collider_2d.h"

#include <cmath>

#include "engine/core/transform.h"

namespace gf {

float CircleCollider2D::WorldRadius() const {
    const Vec2 s = transform().LossyScale();
    // Absolute values keep a mirrored object from getting a negative radius: 0.5 at scale (-2, 1)
    // gives 1.
    return std::fabs(radius) * std::fmax(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    const Vec2 centre = transform().TransformPoint(offset);
    const float r = WorldRadius();
    return (world - centre).Length() <= r;
}

Rect CircleCollider2D::Bounds() const {
    const Vec2 c = transform().TransformPoint(offset);
    const float r = WorldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

}  // namespace gf
