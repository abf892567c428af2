#pragma once

#include "game/common/level.h"

namespace glintfall {

// Stars earned by a score: 3 from score3, 2 from score2, 1 from score1, else 0.
int StarsForScore(int score, const Level& level);

// The saved star values a win reads ("trueLevelStarskey", "level_stars_" + id,
// "trueLevelStarskey" + id), with 0 for an absent key.
struct StarRecord {
    int totalStars = 0;
    int bestStars = 0;
    int countedStars = 0;
};

// What a win does to those values. The total grows by the stars of the whole run (not by the
// difference) whenever the level's best passes its counted stars.
struct WinStars {
    int stars = 0;              // stars of this run
    bool storeBest = false;     // write `after.bestStars` under "level_stars_" + id
    bool storeTotal = false;    // write `after.totalStars` and `after.countedStars`
    StarRecord after;
};

WinStars ApplyWinStars(int score, const Level& level, const StarRecord& before);

// "next_level" after winning `levelId` (a stored 0 means 1). Empty when the win unlocks nothing.
struct NextLevelChange {
    bool unlockedNextLevel = false;
    int nextLevel = 0;  // the value to store when unlockedNextLevel is set
};
NextLevelChange NextLevelAfterWin(int storedNextLevel, int levelId);

}  // namespace glintfall
