#pragma once

#include "core/module.h"

namespace glintfall {

// The living scenery: dresses the map "LevelScene" and the forge "ForgeScene" when they are built,
// and registers "DecorationScene", a stand that shows every piece at once.
Module DecorationModule();

}  // namespace glintfall
