#pragma once

#include "core/module.h"

namespace glintfall {

// Advertising (the configured provider, the interstitial moments of scene changes), consent on the
// first home start, the rating request on the map, the browser, and their popup templates.
Module ServicesModule();

}  // namespace glintfall
