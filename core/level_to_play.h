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

// Play on the home screen asks the next arrival on the map to open this level's start popup; the map
// takes the request once (0 afterwards, and when nothing was asked).
void OfferLevelOnArrival(int level);
int TakeLevelOffer();

}  // namespace glintfall
