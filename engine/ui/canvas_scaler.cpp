/*
 * Works out the canvas scale, either fixed or from the screen size.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

namespace gf {

float CanvasScaler::ScaleWithScreenSize(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float t = Clamp01(match);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Twice the reference width and four times its height give logs 1 and 2. A match of 0.5 blends
    // them to 1.5, a scale of about 2.83.
    return std::exp2(Lerp(logWidth, logHeight, t));
}

float CanvasScaler::ComputeScale(Vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    return ScaleWithScreenSize(screenSize, referenceResolution, matchWidthOrHeight);
}

}  // namespace gf
