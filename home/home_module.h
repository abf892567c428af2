#pragma once

#include "core/module.h"

namespace glintfall {

// The home screen and the shell around it: the home scene, the settings and shell popups, and the
// settings gear on the map and the forge.
Module HomeModule();

}  // namespace glintfall
