#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace gf {

class RectTransform;

// A scroll view: dragging moves `content` (a direct child of `viewport`, which defaults to the scroll
// view's own rectangle) inside the viewport. After release the content glides on and slows down
// (inertia, decelerationRate = fraction of speed kept per second); with Elastic movement it may be
// pulled past its edges, resisting more the further it goes, and springs back in about `elasticity`
// seconds. Clamped never lets it past its edges. Put a RectMask on the viewport to clip the content.
// Positions are normalised 0..1: vertical 1 shows the top, horizontal 0 the left edge.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40.0f;  // canvas units per wheel notch
    Event<Vec2> onValueChanged;

    RectTransform* content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }

    Vec2 velocity() const { return m_velocity; }
    void SetVelocity(Vec2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    std::string TypeName() const override { return "ScrollRect"; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    bool Ready() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content would have to move (after moving it by `delta`) to fill the view again.
    Vec2 Offset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    bool Axis(int axis) const { return axis == 0 ? horizontal : vertical; }

    WeakRef<RectTransform> m_content;
    WeakRef<RectTransform> m_viewport;
    Vec2 m_velocity{};
    Vec2 m_pointerStart{};
    Vec2 m_contentStart{};
    Vec2 m_previousPosition{};
    bool m_dragging = false;
    bool m_hasPrevious = false;
};

}  // namespace gf
