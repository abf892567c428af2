/*
 * Runs a spotlight overlay: the image decides which presses it catches, and the controller shows,
 * hides and aims it. Build wires both onto one hidden object; after that SetTargetPosition and
 * ChangeRadius write the hole into the image, where Raycast reads it on each press.
 */
#include "tutorial/blackout_controller.h"

#include "core/ui_factory.h"
#include "engine/core/game_object.h"

namespace glintfall {

bool BlackoutImage::Raycast(gf::Vec2 screen) const {
    if (!gf::Image::Raycast(screen)) {
        return false;
    }
    // Without a radius there is no hole, so the whole overlay catches presses.
    if (holeRadius <= 0.0f) {
        return true;
    }
    const gf::Vec2 local = rectTransform().ScreenToLocalPoint(screen);
    // The rim belongs to the hole: with radius 100, a press offset by (60, 80) is exactly 100 away
    // and falls through.
    return (local - holeCentre).Length() > holeRadius;
}

// Applies the stored flag, so an EnableDisable call made before Start keeps its effect.
void BlackoutController::Start() { EnableDisable(enable); }

void BlackoutController::OnPointerClick(gf::PointerEventData& /*data*/) {
    if (closeOnTapOutside) {
        EnableDisable(false);
    }
}

void BlackoutController::EnableDisable(bool on) {
    gf::GameObject& overlay = image ? image->gameObject() : gameObject();
    if (on) {
        overlay.SetAsLastSibling();
    }
    overlay.SetActive(on);
    enable = on;
}

void BlackoutController::SetTargetPosition(gf::Vec2 anchoredPosition) {
    gf::Vec2 centre = anchoredPosition;
    // The marker is optional: once it is gone, the hole still moves to the position passed in.
    if (gf::RectTransform* marker = target.Get()) {
        marker->anchoredPosition = anchoredPosition;
        centre = marker->anchoredPosition;
    }
    if (image) {
        image->holeCentre = centre;
    }
}

void BlackoutController::ChangeRadius(float radius) {
    if (image) {
        image->holeRadius = radius;
    }
}

bool BlackoutController::IsShown() const {
    const gf::GameObject& overlay = image ? image->gameObject() : gameObject();
    // Asks for the real state in the hierarchy, so it is false under an inactive parent even when
    // enable is true.
    return overlay.ActiveInHierarchy();
}

gf::Vec2 BlackoutController::HoleCentre() const { return image ? image->holeCentre : gf::Vec2{}; }

float BlackoutController::HoleRadius() const { return image ? image->holeRadius : 0.0f; }

BlackoutController& BlackoutController::Build(gf::GameObject& parent) {
    gf::GameObject& overlay = parent.CreateChild("Blackout");
    ui::Stretch(overlay);
    auto& dark = overlay.AddComponent<BlackoutImage>();
    dark.color = gf::Color(0.02f, 0.01f, 0.0f, 0.72f);
    gf::GameObject& marker = overlay.CreateChild("Target");
    gf::RectTransform& markerRect = ui::Place(marker, {0.0f, 0.0f}, {10.0f, 10.0f});
    auto& controller = overlay.AddComponent<BlackoutController>();
    controller.image = &dark;
    controller.target = &markerRect;
    // Must agree with the inactive overlay below, since Start acts on this flag.
    controller.enable = false;
    overlay.SetActive(false);
    return controller;
}

}  // namespace glintfall
