#pragma once

#include <string_view>

namespace glintfall {

// Plays a named effect through the sound manager (nothing when there is none, or sound is off).
void PlayBoardSound(std::string_view name);

}  // namespace glintfall
