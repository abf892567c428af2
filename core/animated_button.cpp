#include "core/animated_button.h"

#include "engine/core/game_object.h"

namespace glintfall {

void AnimatedButton::Start() { animator = gameObject().GetComponent<gf::Animator>(); }

void AnimatedButton::OnDisable() {
    // The unblocking routine ends with the object; without this a button hidden within 0.5 s of a
    // click would ignore every click once shown again.
    blockInput = false;
}

void AnimatedButton::OnPointerClick(gf::PointerEventData& eventData) {
    if (eventData.button != 0) return;  // primary button only
    Click();
}

void AnimatedButton::Click() {
    if (!interactable || blockInput) return;
    if (!IsActiveAndEnabled()) return;
    blockInput = true;
    Press();
    StartRoutine(Unblock());
}

void AnimatedButton::Press() {
    if (!IsActiveAndEnabled()) return;
    if (gf::Animator* a = animator.Get()) a->SetTrigger("Pressed");
    StartRoutine(ActAfterDelay());
}

gf::Routine AnimatedButton::Unblock() {
    co_await gf::WaitSeconds(kBlockTime);
    blockInput = false;
}

gf::Routine AnimatedButton::ActAfterDelay() {
    co_await gf::WaitSeconds(kActionDelay);
    onClick.Invoke();
}

}  // namespace glintfall
