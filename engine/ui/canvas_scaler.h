#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gf {

// Sets the scale of the canvas on the same object. ScaleWithScreenSize scales a layout made for
// `referenceResolution`: matchWidthOrHeight 0 follows the width, 1 the height, values between blend
// the two on a logarithmic scale (so 0.5 on a screen twice as wide but as high gives sqrt(2)).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    float ComputeScale(Vec2 screenSize) const;
    static float ScaleWithScreenSize(Vec2 screenSize, Vec2 reference, float match);

    std::string TypeName() const override { return "CanvasScaler"; }
};

}  // namespace gf
