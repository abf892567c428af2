#pragma once

#include "core/module.h"

namespace glintfall {

// The level map "LevelScene": orders, their popups and timers, the town upgrade and the story popup.
Module MapModule();

}  // namespace glintfall
