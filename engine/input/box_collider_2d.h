#pragma once

#include "engine/input/collider_2d.h"

namespace gf {

// A rectangle of `size` (object units) centred on `offset`; rotates and scales with the object.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};

    bool OverlapPoint(Vec2 world) const override;
    Rect Bounds() const override;
    std::string TypeName() const override { return "BoxCollider2D"; }
};

}  // namespace gf
