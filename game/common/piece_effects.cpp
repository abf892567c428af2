/*
 * Sets up and starts an effect object: tint and length go to the components that use them, and
 * playing restarts the particles and the line blast. An effect without the matching component is
 * left as it is.
 */
#include "game/common/piece_effects.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "game/common/line_blast.h"
#include "game/common/tile_particles.h"

namespace glintfall {

void PlayAllParticles(gf::GameObject& effect) {
    std::vector<gf::ParticleSystem*> systems;
    effect.GetComponentsInChildren(systems, true);
    for (gf::ParticleSystem* system : systems) {
        // Clearing first drops particles left from the last use of a pooled copy.
        system->Clear();
        system->Play();
    }
    if (auto* line = effect.GetComponent<LineBlast>()) {
        line->Play();
    }
}

void TintParticles(gf::GameObject& effect, gf::Color color) {
    const auto* particles = effect.GetComponent<TileParticles>();
    if (particles == nullptr || particles->fragmentParticles == nullptr) {
        return;
    }
    std::vector<gf::ParticleSystem*> systems;
    // The flash and sparks are siblings of this object, not children, so they keep their own
    // colours.
    particles->fragmentParticles->GetComponentsInChildren(systems, true);
    for (gf::ParticleSystem* system : systems) {
        system->startColor = color;
        system->endColor = color.WithAlpha(0.0f);
    }
}

void SizeLineEffect(gf::GameObject& effect, float length) {
    if (auto* line = effect.GetComponent<LineBlast>()) {
        line->SetLength(length);
    }
}

}  // namespace glintfall
