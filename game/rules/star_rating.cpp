/*
 * Works out what a win changes in the saved progress without touching storage: stored values come
 * in, new values go out with flags saying which to write.
 */
#include "game/rules/star_rating.h"

namespace glintfall {

int StarsForScore(int score, const Level& level) {
    if (score >= level.score3) {
        return 3;
    }
    if (score >= level.score2) {
        return 2;
    }
    return score >= level.score1 ? 1 : 0;
}

WinStars ApplyWinStars(int score, const Level& level, const StarRecord& before) {
    WinStars result;
    result.after = before;
    result.stars = StarsForScore(score, level);
    // A lower result never overwrites a better one.
    if (result.stars == 3 || (result.stars == 2 && before.bestStars < 3) ||
        (result.stars == 1 && before.bestStars < 2)) {
        result.storeBest = true;
        result.after.bestStars = result.stars;
    }
    // With best 1, counted 1 and total 10, a 3-star run gives total 13 and counted 3; repeating it
    // adds nothing.
    const int total = before.totalStars + result.stars;
    if (before.countedStars < result.after.bestStars) {
        result.storeTotal = true;
        result.after.totalStars = total;
        result.after.countedStars = result.after.bestStars;
    }
    return result;
}

NextLevelChange NextLevelAfterWin(int storedNextLevel, int levelId) {
    const int next = storedNextLevel == 0 ? 1 : storedNextLevel;
    // With 5 stored, winning level 5 gives 6, while winning level 3 keeps 5.
    if (next == levelId) {
        return {true, levelId + 1};
    }
    return {false, next};
}

}  // namespace glintfall
