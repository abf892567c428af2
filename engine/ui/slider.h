#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

namespace gf {

class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along it. The fill rectangle is
// stretched from the start to the value and the handle placed at it, both through their anchors in
// their parent (the fill area and the handle area). Pointer positions are read in the handle's
// parent rectangle, else the fill's parent, else the slider's own.
class Slider : public Selectable, public IPointerDownHandler, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float value() const { return m_value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    RectTransform* fillRect() const { return m_fill.Get(); }
    RectTransform* handleRect() const { return m_handle.Get(); }
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    std::string TypeName() const override { return "Slider"; }

protected:
    void Start() override { UpdateVisuals(); }
    void LateUpdate() override { UpdateVisuals(); }

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
    bool Horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float m_value = 0.0f;
    WeakRef<RectTransform> m_fill;
    WeakRef<RectTransform> m_handle;
};

}  // namespace gf
