#include "game/common/piece_effects.h"

#include "engine/core/game_object.h"

namespace glintfall {

void PlayAllParticles(gf::GameObject& /*effect*/) {}

void TintParticles(gf::GameObject& /*effect*/, gf::Color /*color*/) {}

void SizeLineEffect(gf::GameObject& /*effect*/, float /*length*/) {}

}  // namespace glintfall
