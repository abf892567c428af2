#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gf {

// An orthographic camera. It looks at the world from its object's position (rotation and scale of
// the object are not used); `orthographicSize` is half the visible height in world units, so the
// visible width follows the screen's aspect. Screen points are logical pixels with (0,0) at the top
// left and y down; viewport points run from (0,0) bottom-left to (1,1) top-right; the world has y up.
// Tag the game's camera "MainCamera" so Camera::Main() finds it.
class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Hex(0x314D79);
    ClearFlags clearFlags = ClearFlags::SolidColor;
    float depth = 0.0f;  // cameras draw in increasing depth

    // First active camera tagged "MainCamera", else the first active camera, else null.
    static Camera* Main();

    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;

    float Aspect() const;
    // Pixels per world unit on the logical screen.
    float PixelsPerUnit() const;
    // World to logical screen pixels.
    Affine WorldToScreenMatrix() const;
    // The part of the world the camera sees (x, y = bottom-left corner, in world units).
    Rect WorldViewRect() const;

    std::string TypeName() const override { return "Camera"; }
};

}  // namespace gf
