#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_configuration.h"
#include "game/common/level.h"
#include "game/rules/bot_player.h"

namespace glintfall::levels {

enum class Strategy { Random, Greedy, Goal };

std::optional<Strategy> StrategyFromName(std::string_view name);
std::string_view ToString(Strategy strategy);

struct PlayOptions {
    Strategy strategy = Strategy::Goal;
    int runs = 100;
    std::uint64_t seed = 1;
};

// Smallest value, median and 90th percentile (nearest rank) of a sample; all 0 when it is empty.
struct Spread {
    int min = 0;
    int median = 0;
    int p90 = 0;
};

// Nearest-rank percentile of sorted values: the smallest value with at least `percent` of the
// sample at or below it.
int Percentile(const std::vector<int>& sorted, double percent);
Spread SpreadOf(std::vector<int> values);

struct PlaySummary {
    int levelId = 0;
    Strategy strategy = Strategy::Goal;
    LimitType limitType = LimitType::Moves;
    int limit = 0;
    int runs = 0;
    int wins = 0;
    int stuck = 0;  // games where the board kept needing regeneration
    double winRate = 0.0;  // percent
    Spread used;           // moves (or seconds) used, every run
    Spread usedWins;       // the same, winning runs only
    Spread score;
    Spread scoreWins;
    Spread stars;          // losses count 0 stars
    Spread starsWins;
    std::array<int, 4> starCounts{};  // runs ending with 0, 1, 2, 3 stars
    Spread boostersMade;
    Spread boostersAwarded;
    std::vector<int> winningScores;  // sorted
};

// One game per run, run i from its own seed derived from `options.seed`: the same options give the
// same games. A time level counts one tap as one second of thinking.
BotGameResult PlayOne(const Level& level, const GameConfiguration& config, Strategy strategy, std::uint64_t seed);
PlaySummary PlayLevel(const Level& level, const GameConfiguration& config, const PlayOptions& options,
                      std::vector<BotGameResult>* games = nullptr);

// The seed of run `run` of a series.
std::uint64_t RunSeed(std::uint64_t seed, int run);

std::string ToText(const PlaySummary& summary);
nlohmann::ordered_json ToJson(const PlaySummary& summary);

}  // namespace glintfall::levels
