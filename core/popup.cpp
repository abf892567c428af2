/*
 * Carries a popup from its opening event to its destruction, which waits for the close animation
 * when one can play.
 */
#include "core/popup.h"

#include "core/base_scene.h"
#include "engine/core/engine.h"

namespace glintfall {

void Popup::Awake() { animator = gameObject().GetComponent<gf::Animator>(); }

void Popup::Start() { onOpen.Invoke(); }

void Popup::Close() {
    if (m_closing) return;
    m_closing = true;
    onClose.Invoke();
    if (BaseScene* scene = parentScene.Get()) scene->ClosePopup(gameObject());
    gf::Animator* anim = animator.Get();
    if (anim && IsActiveAndEnabled()) {
        anim->Play("Close");
        // If the routine did not start, nothing would destroy the object later, so it goes at once
        // below.
        if (StartRoutine(DestroyPopup())) return;
    }
    gf::Destroy(gameObject());
}

gf::Routine Popup::DestroyPopup() {
    co_await gf::WaitSeconds(kCloseAnimationTime);
    gf::Destroy(gameObject());
}

}  // namespace glintfall
