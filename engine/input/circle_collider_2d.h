#pragma once

#include "engine/input/collider_2d.h"

namespace gf {

// A circle of `radius` (object units) round `offset`; scaled by the larger of the object's scales.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool OverlapPoint(Vec2 world) const override;
    Rect Bounds() const override;
    std::string TypeName() const override { return "CircleCollider2D"; }

private:
    float WorldRadius() const;
};

}  // namespace gf
