/*
 * Moves a content rectangle inside a viewport in answer to drags, the wheel, leftover velocity and
 * normalised positions. Offset works out how far the content is from filling the view; its result
 * serves to clamp, to resist a pull or to spring back before SetContentPosition writes
 * anchoredPosition and fires the event. A drag is computed from positions saved at its start,
 * while LateUpdate tracks the velocity during the drag and spends it afterwards. Distances are
 * measured in the viewport's space but added to anchoredPosition, which is why the content has to
 * be a direct child of the viewport.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace gf {
namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `overStretch` past its edge actually moves: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    // Also keeps the division below from a zero size. A pull of 100 in a view of 100 moves (1 - 1
    // / 1.55) * 100, about 35; the result approaches viewSize however long the pull.
    if (viewSize <= 0) return 0;
    const float sign = overStretch < 0 ? -1.0f : 1.0f;
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// A critically damped spring towards `target` that settles in about `smoothTime` seconds.
float SpringTowards(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is 0.
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for a positive x, so a long frame cannot make
    // the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the result lies beyond the target as seen from current: going from 0 to 10, a
    // result of 11 is cut to 10 and the speed cleared.
    if ((target - current > 0.0f) == (result > target)) {  // overshot
        result = target;
        speed = 0.0f;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

// The bounds helpers, Offset and SetContentPosition dereference these pointers unchecked, so
// callers test this first.
bool ScrollRect::Ready() const { return m_content.Get() && viewport(); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect r = viewport()->LocalRect();
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    // The content's corners in the viewport's space, through the screen.
    RectTransform* content = m_content.Get();
    // Both conversions refresh the layout, so a change just made to anchoredPosition is already
    // included.
    const Affine toView = viewport()->LocalToScreen().Inverse() * content->LocalToScreen();
    const Rect r = content->LocalRect();
    // Starts inside out so that the first corner sets both ends; all four corners are needed
    // because the content may be rotated.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
        const Vec2 p = toView.Apply(corner);
        b.min = {std::fmin(b.min.x, p.x), std::fmin(b.min.y, p.y)};
        b.max = {std::fmax(b.max.x, p.x), std::fmax(b.max.y, p.y)};
    }
    return b;
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
    Vec2 offset{};
    // Without edges the offset stays zero, which switches off clamping, resistance and spring
    // alike.
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    const Vec2 pivot = m_content.Get()->pivot;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Axis(axis)) continue;
        float lo = At(content.min, axis) + At(delta, axis);
        float hi = At(content.max, axis) + At(delta, axis);
        // Content smaller than the view counts as view-sized, around its pivot.
        const float missing = At(view.Size(), axis) - (hi - lo);
        // Content of 60 in a view of 100 with pivot 1 gets the missing 40 at its low end, so
        // vertically it rests against the top.
        if (missing > 0) {
            lo -= missing * At(pivot, axis);
            hi += missing * (1.0f - At(pivot, axis));
        }
        // View 0..100 with content 10..210 gives -10; content -150..90 gives 10. After the
        // widening above the content is at least as long as the view, so it cannot fall short at
        // both ends.
        if (lo > At(view.min, axis)) At(offset, axis) = At(view.min, axis) - lo;
        else if (hi < At(view.max, axis)) At(offset, axis) = At(view.max, axis) - hi;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* content = m_content.Get();
    Vec2 p = content->anchoredPosition;
    if (horizontal) p.x = position.x;
    if (vertical) p.y = position.y;
    // Content that did not move fires no event; this includes a move along a switched-off axis.
    if (p == content->anchoredPosition) return;
    content->anchoredPosition = p;
    // Places the Transform before the event, so handlers find the content where it now is.
    content->Refresh();
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != 0) return;
    // Stops a glide right here instead of waiting for OnBeginDrag.
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != 0 || !Ready() || !IsActiveAndEnabled()) return;
    // Both starts stay fixed for the whole drag. OnDrag works from them rather than from the last
    // step, so the resistance is not applied on top of itself.
    m_pointerStart = viewport()->ScreenToLocalPoint(data.position);
    m_contentStart = m_content.Get()->anchoredPosition;
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!m_dragging || data.button != 0 || !Ready() || !IsActiveAndEnabled()) return;
    const Vec2 pointer = viewport()->ScreenToLocalPoint(data.position);
    Vec2 position = m_contentStart + (pointer - m_pointerStart);
    const Vec2 current = m_content.Get()->anchoredPosition;
    // Offset expects a step from where the content is now, not an absolute position.
    const Vec2 offset = Offset(position - current);
    // This lands exactly on the edge; Elastic then gives part of the pull back. Pulled 100 too far
    // in a view of 100, the content ends about 35 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vec2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), At(viewSize, axis));
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != 0) return;
    // The velocity is kept, so LateUpdate can let the content glide on.
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!Ready() || !IsActiveAndEnabled()) return;
    Vec2 delta = data.scrollDelta;
    if (!horizontal && vertical && delta.y == 0) delta.y = -delta.x;  // a sideways wheel still scrolls a column
    // Wheel up brings the top into view: the content moves down.
    Vec2 position = m_content.Get()->anchoredPosition;
    position.x += delta.x * scrollSensitivity;
    position.y -= delta.y * scrollSensitivity;
    // Elastic content may pass its edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += Offset(position - m_content.Get()->anchoredPosition);
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
    // Otherwise a drag after re-enabling could measure its speed against an outdated position.
    m_hasPrevious = false;
}

void ScrollRect::LateUpdate() {
    if (!Ready()) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = Engine::Current().time().UnscaledDeltaTime();
    RectTransform* content = m_content.Get();
    if (dt <= 0.0f) return;
    const Vec2 offset = Offset({});
    if (!m_dragging && (offset != Vec2{} || m_velocity != Vec2{})) {
        const Vec2 current = content->anchoredPosition;
        Vec2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            if (!Axis(axis)) continue;
            float& v = At(m_velocity, axis);
            // Past the edge the spring replaces inertia on that axis and takes over its speed, so
            // a glide runs on smoothly into the pull back.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                At(position, axis) = SpringTowards(At(current, axis), At(current, axis) + At(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at 0.135 per second,
                // about 0.37 of the speed is left after half a second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                At(position, axis) += v * dt;
            } else {
                v = 0.0f;
            }
        }
        // Cuts the step before it is written, so clamped content is not shown past its edge for a
        // frame.
        if (movementType == MovementType::Clamped) position += Offset(position - current);
        SetContentPosition(position);
    }
    if (m_dragging && inertia && m_hasPrevious) {
        const Vec2 measured = (content->anchoredPosition - m_previousPosition) / dt;
        // Blends towards the measured speed, so one jerky frame does not decide the glide: a dt of
        // 0.02 goes a fifth of the way, and from 0.1 on the measured value is taken whole.
        m_velocity = Vec2::Lerp(m_velocity, measured, std::fmin(1.0f, dt * 10.0f));
    }
    m_previousPosition = content->anchoredPosition;
    m_hasPrevious = true;
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (!Ready()) return 0.0f;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float room = At(content.Size(), axis) - At(view.Size(), axis);
    // With no room to scroll there is no fraction to compute, so the answer is one end or the
    // other.
    if (room <= 0.0f) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
    // View 0..100 and content -150..150 leave a room of 200, so the position is 150 / 200 = 0.75.
    return (At(view.min, axis) - At(content.min, axis)) / room;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!Ready()) return;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float room = At(content.Size(), axis) - At(view.Size(), axis);
    // The reverse of NormalizedPosition: value 0.75 with a room of 200 puts the content's low edge
    // 150 below the view's.
    const float targetMin = At(view.min, axis) - Clamp01(value) * std::fmax(0.0f, room);
    const float move = targetMin - At(content.min, axis);
    if (std::fabs(move) < 1e-4f) return;
    Vec2 position = m_content.Get()->anchoredPosition;
    At(position, axis) += move;
    const bool keep = axis == 0 ? horizontal : vertical;
    // Setting a position moves that axis even when dragging along it is switched off.
    if (axis == 0) horizontal = true;
    else vertical = true;
    // The event fires inside this call, so its handlers see the axis switched on; the old setting
    // returns afterwards.
    SetContentPosition(position);
    if (axis == 0) horizontal = keep;
    else vertical = keep;
}

float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }

}  // namespace gf
