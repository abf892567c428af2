#pragma once

#include "core/module.h"

namespace glintfall {

// The base every module stands on: the check for the shipped files, the shell's autopilot commands,
// keyboard and controller focus, and the engine's demo scene.
Module CoreModule();

}  // namespace glintfall
