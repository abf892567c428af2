#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gf {

class CanvasScaler;
class RectTransform;

// A screen-space overlay: the root of a user-interface tree, on a root object of the scene. Canvases
// draw after the world in increasing sortOrder (scene order among equals), each tree in scene order,
// later siblings on top; input goes the other way. The canvas' size in canvas units is the screen
// size divided by its scale factor, which a CanvasScaler on the same object works out.
class Canvas : public Component {
public:
    int sortOrder = 0;
    float scaleFactor = 1.0f;  // used when there is no CanvasScaler

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas rectangle in canvas units.
    Vec2 Size() const;
    RectTransform& rectTransform() const;

    // Places the canvas object on the screen (called by the layout pass).
    void ApplyRoot();

    std::string TypeName() const override { return "Canvas"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    RectTransform* m_rect = nullptr;
};

}  // namespace gf
