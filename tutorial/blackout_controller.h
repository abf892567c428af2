#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace glintfall {

// The dark overlay of a spotlight. Presses over the hole fall through to what lies below; everywhere
// else the overlay catches them, so nothing else can be tapped while it is shown.
class BlackoutImage : public gf::Image {
public:
    bool Raycast(gf::Vec2 screen) const override;
    std::string TypeName() const override { return "BlackoutImage"; }
};

// The spotlight: a full-screen dark overlay with a soft round hole around `target`.
class BlackoutController : public gf::Component, public gf::IPointerClickHandler {
public:
    gf::WeakRef<gf::RectTransform> target;  // marks the hole's centre, a child of the overlay
    gf::WeakRef<BlackoutImage> image;
    bool enable = false;
    // A spotlight that only shows something goes off with a tap on the dark part.
    bool closeOnTapOutside = false;

    // Shown on top of its siblings, or hidden.
    void EnableDisable(bool on);
    // Moves the hole's centre (canvas units, from the overlay's centre).
    void SetTargetPosition(gf::Vec2 anchoredPosition);
    void ChangeRadius(float radius);

    bool IsShown() const;
    gf::Vec2 HoleCentre() const;
    float HoleRadius() const;

    // The overlay, stretched over `parent` (a canvas), with its target; hidden until enabled.
    static BlackoutController& Build(gf::GameObject& parent);

    void OnPointerClick(gf::PointerEventData& data) override;
    std::string TypeName() const override { return "BlackoutController"; }

protected:
    void Start() override;
};

}  // namespace glintfall
