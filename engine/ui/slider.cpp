/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle rectangle.
 * A press or drag becomes a fraction along an area rectangle and then a value; value changes go
 * through Set, which clamps, updates the visuals and notifies if asked.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace gf {

float Slider::Clamp(float v) const {
    // The range may run backwards, but std::clamp needs its bounds in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp unchanged.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    // Setting the same value stays silent, so a handler that sets it again does not loop.
    if (v == m_value) {
        UpdateVisuals();
        return;
    }
    m_value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Works for a backwards range too: value 4 from 10 to 0 gives -6 / -10 = 0.6.
    return Clamp01((m_value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Clamp01(n)); }

void Slider::SetFillRect(RectTransform* rect) {
    m_fill = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_handle = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = Horizontal() ? 0 : 1;
    if (RectTransform* fill = m_fill.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        float& loAxis = axis == 0 ? lo.x : lo.y;
        float& hiAxis = axis == 0 ? hi.x : hi.y;
        // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; the other axis stays full.
        if (Reversed()) loAxis = 1.0f - n;
        else hiAxis = n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = m_handle.Get()) {
        const float at = Reversed() ? 1.0f - n : n;
        Vec2 lo{0, 0}, hi{1, 1};
        (axis == 0 ? lo.x : lo.y) = at;
        (axis == 0 ? hi.x : hi.y) = at;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    RectTransform* area = nullptr;
    // Uses the parents because the anchors are fractions of them; the handle itself moves with the
    // value.
    for (RectTransform* r : {m_handle.Get(), m_fill.Get()}) {
        if (!r || !r->gameObject().Parent()) continue;
        area = r->gameObject().Parent()->GetComponent<RectTransform>();
        if (area) break;
    }
    if (!area) area = gameObject().GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->LocalRect();
    const Vec2 p = area->ScreenToLocalPoint(screen);
    const float span = Horizontal() ? r.w : r.h;
    // An empty area would divide by zero.
    if (span <= 0) return;
    float n = Horizontal() ? (p.x - r.x) / r.w : (p.y - r.y) / r.h;
    if (Reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    SetFromPointer(data.position);
}

}  // namespace gf
