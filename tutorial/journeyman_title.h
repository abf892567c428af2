#pragma once

#include <string>

namespace glintfall {

// The band of every tutorial dialog names who speaks: the journeyman, in the current language.
std::string JourneymanTitle();

}  // namespace glintfall
