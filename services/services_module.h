#pragma once

#include "core/module.h"

namespace glintfall {

// The services: the analytics provider, advertising (the configured provider and the interstitial
// moments of scene changes), consent on the first home start, the rating request on the map, the
// browser, and their popup templates. Providers the engine has already are kept.
Module ServicesModule();

}  // namespace glintfall
