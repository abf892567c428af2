#pragma once

#include "core/module.h"

namespace glintfall {

// The roulette: the scene "Roulette", the way back to the scene the player came from, and the
// autopilot commands "roulette-draws", "roulette-spins" and "roulette-expect-buttons".
Module RouletteModule();

}  // namespace glintfall
