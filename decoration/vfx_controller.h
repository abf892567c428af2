#pragma once

#include "core/ui/ui_particles.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace glintfall {

// Plays a particle burst once or, looping, again each time the last one has flown.
class vFXController : public gf::Component {
public:
    gf::WeakRef<UiParticles> particles;
    bool looping = false;

    void StartParticle(bool loop);
    void StopParticle();
    bool IsPlaying() const { return m_playing; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { StopParticle(); }

private:
    bool m_playing = false;
    float m_untilNext = 0.0f;
};

}  // namespace glintfall
