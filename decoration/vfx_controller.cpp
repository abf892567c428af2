/*
 * StartParticle plays a burst and sets a countdown, which Update, when looping, runs down in game
 * time before playing the next.
 */
#include "decoration/vfx_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace glintfall {

void vFXController::Awake() {
    if (!particles) particles = gameObject().GetComponent<UiParticles>();
}

void vFXController::StartParticle(bool loop) {
    looping = loop;
    UiParticles* p = particles.Get();
    if (!p) return;
    p->Play();
    m_playing = true;
    m_untilNext = p->duration;
}

void vFXController::StopParticle() { m_playing = false; }

void vFXController::Update() {
    if (!m_playing || !looping) return;
    m_untilNext -= gf::Time().DeltaTime();
    if (m_untilNext > 0.0f) {
        // Asks for a frame by the time the next burst is due, as frames without changes may be
        // skipped.
        gf::Time().WakeWithinGameSeconds(m_untilNext);
        return;
    }
    if (UiParticles* p = particles.Get()) {
        p->Play();
        m_untilNext = p->duration;
    } else {
        m_playing = false;
    }
}

}  // namespace glintfall
