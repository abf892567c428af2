/*
 * Each function looks up the object's animator afresh and passes the call on, so a piece without
 * one, such as a hole, can be given any trigger or reset.
 */
#include "game/common/piece_animation.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace glintfall {

void FireTrigger(gf::GameObject& object, std::string_view trigger) {
    if (auto* animator = object.GetComponent<gf::Animator>()) {
        animator->SetTrigger(trigger);
    }
}

bool HasAnimator(const gf::GameObject& object) { return object.GetComponent<gf::Animator>() != nullptr; }

void ResetAnimator(gf::GameObject& object) {
    if (auto* animator = object.GetComponent<gf::Animator>()) {
        animator->Stop();
    }
}

}  // namespace glintfall
