#pragma once

#include "core/module.h"

namespace glintfall {

// The shell: home scene, shell popups, shell autopilot commands, the engine's demo scene.
Module CoreModule();

}  // namespace glintfall
