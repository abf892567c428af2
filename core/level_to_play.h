#pragma once

#include <vector>

namespace glintfall {

// The scene every way back leads to.
inline constexpr const char* kHomeSceneName = "HomeScene";

// The level Play opens: "next_level" (0 read as 1), stepped down to the last level that ships
// when every level has been won. The board plays it when no level was chosen.
int LevelToPlay();
// The numbers of the levels that ship, ascending.
std::vector<int> ShippedLevels();

}  // namespace glintfall
