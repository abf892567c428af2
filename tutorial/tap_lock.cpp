/*
 * Each component looks up the buttons on its own object when it starts and joins the singleton's
 * list, through which one call switches them all. A component that starts after a lock call is not
 * given that state; it follows from the next call on.
 */
#include "tutorial/tap_lock.h"

#include "core/animated_button.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace glintfall {

void TapLockComponent::Start() {
    button = gameObject().GetComponent<gf::Button>();
    animatedButton = gameObject().GetComponent<AnimatedButton>();
    TapLockSingleton::Instance().Register(*this);
}

void TapLockComponent::SetInteractable(bool interactable) {
    // Unlocking is ignored too, so a button protected while locked stays locked.
    if (protect) {
        return;
    }
    if (gf::Button* plain = button.Get()) {
        plain->interactable = interactable;
    }
    if (AnimatedButton* animated = animatedButton.Get()) {
        animated->interactable = interactable;
    }
}

void TapLockSingleton::Register(TapLockComponent& component) { tapLockComponents.emplace_back(&component); }

void TapLockSingleton::SetInteractable(bool interactable) {
    for (const gf::WeakRef<TapLockComponent>& component : tapLockComponents) {
        // A button gone with its scene stays in the list, as a dead entry.
        if (TapLockComponent* live = component.Get()) {
            live->SetInteractable(interactable);
        }
    }
}

}  // namespace glintfall
