#pragma once

#include <string>

namespace glintfall {

// The version this build carries (the project's version).
const char* GameVersion();

// The about alert's credit line in the current language, naming the version.
std::string AboutText();

}  // namespace glintfall
