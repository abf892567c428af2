#pragma once

#include "engine/core/math.h"

namespace gf {
class GameObject;
}

namespace glintfall {

// Restarts every particle system on the object and below it.
void PlayAllParticles(gf::GameObject& effect);
// Gives the effect's particles the colour of the piece they came from.
void TintParticles(gf::GameObject& effect, gf::Color color);
// Stretches a line effect along its length (world units) so it spans the row or column.
void SizeLineEffect(gf::GameObject& effect, float length);

}  // namespace glintfall
