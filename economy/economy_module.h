#pragma once

#include "core/module.h"

namespace glintfall {

// Coins and lives: the lives popup template and the autopilot's coin and life checks.
Module EconomyModule();

}  // namespace glintfall
