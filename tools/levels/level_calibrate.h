#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_configuration.h"
#include "game/common/level.h"

namespace glintfall::levels {

struct Calibration {
    int runs = 0;
    int limit = 0;                 // suggested moves or seconds
    bool limitFound = false;       // some limit gives the goal bot 50..85 percent
    double currentWinRate = 0.0;   // percent, at the level's own limit
    double winRate = 0.0;          // percent, at the suggested limit
    bool scoresFound = false;      // the bot won at the suggested limit, so scores could be read
    int score1 = 0;
    int score2 = 0;
    int score3 = 0;
};

inline constexpr double kLowestWinRate = 50.0;
inline constexpr double kHighestWinRate = 85.0;

// How many moves (or seconds) each of `runs` goal-bot games needed to meet every goal, played with
// room to spare; empty where the game never got there. A game is the same under any limit until
// it is decided, so the win rate under a limit L is the share of games that needed at most L.
std::vector<std::optional<int>> NeededToWin(const Level& level, const GameConfiguration& config, int runs,
                                            std::uint64_t seed);

// Win rate in percent under `limit`, from the needs above.
double WinRateUnder(const std::vector<std::optional<int>>& needed, int limit);

inline constexpr double kDefaultTargetWinRate = 70.0;

// The smallest score a ReachScoreGoal of the level asks for, if it has one.
std::optional<int> LowestScoreGoal(const Level& level);

// Keeps a limit that already gives 50..85 percent, else the smallest limit reaching the target
// (one less if that overshoots 85). With `retarget` the limit is moved to the target even when it
// is in the band. Stars from the winning games at that limit: score1, score2 and score3 at their
// 30th, 60th and 90th percentiles, rounded to 50 and kept strictly rising; on a level with a score
// goal, score1 is held at or below that goal so that every win earns a star.
Calibration Calibrate(const Level& level, const GameConfiguration& config, int runs, std::uint64_t seed = 1,
                      double target = kDefaultTargetWinRate, bool retarget = false);

// The level file's text with `limit`, `score1`, `score2` and `score3` replaced, every other
// character as it was. Empty, with a reason, when those members cannot be found exactly once.
std::optional<std::string> ApplyCalibration(const std::string& text, const Calibration& calibration,
                                            std::string* error = nullptr);

std::string ToText(const Level& level, const Calibration& calibration);

}  // namespace glintfall::levels
