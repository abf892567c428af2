#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tintable.h"

namespace gf {

class Renderer;
class RectTransform;

// What a canvas hands to each graphic it draws.
struct UiDrawContext {
    Renderer& renderer;
    float alpha = 1.0f;        // product of the canvas groups above
    float canvasScale = 1.0f;  // screen pixels per canvas unit
};

// Base of everything a canvas draws (images, texts). A graphic fills its RectTransform, which is
// added when the object has none. With raycastTarget it catches pointer presses inside its
// rectangle, whether or not it is transparent: a clear full-screen image blocks what lies behind it.
class Graphic : public Component, public Tintable {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Color GetTint() const override { return color; }
    void SetTint(const Color& c) override { color = c; }

    RectTransform& rectTransform() const;

    virtual void Draw(UiDrawContext& context) = 0;
    // Whether a screen point is on the graphic (its rectangle).
    virtual bool Raycast(Vec2 screen) const;

protected:
    void Awake() override;

private:
    mutable WeakRef<RectTransform> m_rect;
};

}  // namespace gf
