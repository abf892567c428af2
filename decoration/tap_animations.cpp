/*
 * Passes clicks of button 0 on to a tap method, and each component refuses repeated taps in its
 * own way: a flag cleared by a delayed call, a flag that stays set, or a tween that is still
 * active. Sounds go through one helper, which does nothing without a sound manager or a sound
 * name.
 */
#include "decoration/tap_animations.h"

#include "core/sound_manager.h"
#include "decoration/decor_tween.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace glintfall {

namespace {
void PlayNamed(const std::string& name) {
    if (SoundManager* sound = SoundManager::instance.Get(); sound && !name.empty()) sound->PlaySound(name);
}
}  // namespace

void BaseOnClikAnimations::OnPointerClick(gf::PointerEventData& data) {
    if (data.button == 0) Tap();
}

void BaseOnClikAnimations::Tap() {
    if (m_playing) return;
    m_playing = true;
    if (vFXController* vfx = mainParticleSystem.Get()) {
        vfx->gameObject().SetActive(true);
        vfx->StartParticle(true);
    }
    PlayNamed(soundName);
    // The flag is cleared after timeToPlay even without a particle controller, so the next tap is
    // taken either way.
    Invoke(
        [this] {
            if (vFXController* vfx = mainParticleSystem.Get()) {
                vfx->StopParticle();
                vfx->gameObject().SetActive(false);
            }
            m_playing = false;
        },
        timeToPlay);
}

// Clears the flag here instead of leaving it to the delayed call, so a component disabled in
// mid-burst can be tapped once it is enabled again.
void BaseOnClikAnimations::OnDisable() {
    if (vFXController* vfx = mainParticleSystem.Get()) vfx->StopParticle();
    m_playing = false;
}

void CutObjectsAnimation::OnPointerClick(gf::PointerEventData& data) {
    if (data.button == 0) Tap();
}

void CutObjectsAnimation::Tap() {
    if (m_cut) return;
    m_cut = true;
    PlayNamed(soundName);
    if (gf::Animator* animator = gameObject().GetComponent<gf::Animator>()) animator->SetTrigger("tap");
}

void BoatAnimation::OnPointerClick(gf::PointerEventData& data) {
    if (data.button == 0) OnClick();
}

void BoatAnimation::OnClick() {
    const gf::GameObject* marker = position.Get();
    if (!marker || m_tween.IsActive()) return;
    PlayNamed(soundName);
    gf::WeakRef<BoatAnimation> self = this;
    // Both ends are local x values, so boat and marker need parents that share a space. Each step
    // reads y afresh and keeps it, so vertical motion from elsewhere survives the sail.
    m_tween = decor::Stepped(this, transform().LocalPosition().x, marker->transform().LocalPosition().x, timeToMove,
                             [self](float x) {
                                 if (BoatAnimation* b = self.Get()) {
                                     gf::Vec2 p = b->transform().LocalPosition();
                                     b->transform().SetLocalPosition(gf::Vec2{x, p.y});
                                 }
                             });
}

}  // namespace glintfall
