#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gf {

// Base of the 2D shapes that Physics2D point queries find. The shape sits at `offset` in its object's
// space and follows the object's transform; the object's tag tells the game what was hit.
class Collider2D : public Component {
public:
    Vec2 offset{0.0f, 0.0f};

    virtual bool OverlapPoint(Vec2 world) const = 0;
    // World-space box around the shape (x, y: bottom-left).
    virtual Rect Bounds() const = 0;
    const std::string& tag() const;
};

}  // namespace gf
