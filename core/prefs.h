#pragma once

#include "engine/storage/preferences.h"

namespace glintfall {

// The engine's preference store. Without one installed (a bare test engine) the game gets an
// in-memory store that saves nothing, and says so once, rather than crashing.
gf::Preferences& Prefs();

}  // namespace glintfall
