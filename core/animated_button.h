#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/pointer_events.h"

namespace glintfall {

// The game's button: a click plays "Pressed" and runs onClick 0.1 s later; after an accepted click
// further clicks are ignored for 0.5 s.
class AnimatedButton : public gf::Component, public gf::IPointerClickHandler {
public:
    bool interactable = true;
    gf::Event<> onClick;
    gf::WeakRef<gf::Animator> animator;
    bool blockInput = false;

    static constexpr float kActionDelay = 0.1f;
    static constexpr float kBlockTime = 0.5f;

    void OnPointerClick(gf::PointerEventData& eventData) override;
    // A primary-button click from elsewhere (keyboard shortcuts, scripts): the same rules apply.
    void Click();

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Press();
    gf::Routine Unblock();
    gf::Routine ActAfterDelay();
};

}  // namespace glintfall
