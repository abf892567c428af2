/*
 * Times PlayLevel on one level built in code, once for each of three strategies. The strategy is
 * registered as an integer argument and cast back inside the benchmark. The win rate is reported
 * beside the time, so a change in speed that comes from different play shows up.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "core/game_configuration.h"
#include "game/common/level.h"
#include "tools/levels/level_play.h"

namespace glintfall::levels {
namespace {

// A 9x9 moves level of the shipped kind: five colours, a row of ice, stones in the corners, a
// colour goal and an ice goal, leftover moves turned into boosters.
Level ShippedLikeLevel() {
    Level level;
    level.id = 1;
    level.width = 9;
    level.height = 9;
    for (int cell = 0; cell < 81; ++cell) {
        // Cells are numbered row by row, nine to a row. 72 and 80 are the first and last cells of
        // row 8, and cell / 9 == 4 holds for cells 36 to 44.
        const bool stone = cell == 72 || cell == 80;
        const bool ice = cell / 9 == 4;
        level.tiles.push_back(std::make_shared<BlockTile>(stone ? BlockType::Stone : BlockType::RandomBlock,
                                                          ice ? BlockerType::Ice : BlockerType::None));
    }
    level.limitType = LimitType::Moves;
    level.limit = 25;
    // The level starts with nine ice tiles, exactly the number this goal asks for.
    level.goals = {std::make_shared<CollectBlockerGoal>(BlockerType::Ice, 9),
                   std::make_shared<CollectBlockGoal>(BlockType::Block3, 20)};
    level.availableColors = {ColorBlockType::ColorBlock1, ColorBlockType::ColorBlock2, ColorBlockType::ColorBlock3,
                             ColorBlockType::ColorBlock4, ColorBlockType::ColorBlock5};
    level.score1 = 1500;
    level.score2 = 2500;
    level.score3 = 3500;
    level.awardBoostersWithRemainingMoves = true;
    level.awardedBoosterType = BoosterType::Dynamite;
    for (int i = 0; i < kBoosterTypeCount; ++i) {
        level.availableBoosters[static_cast<BoosterType>(i)] = true;
    }
    return level;
}

GameConfiguration ShippedLikeConfig() {
    GameConfiguration config;
    config.defaultTileScore = 20;
    config.boosterNeededMatches = {{BoosterType::HorizontalBomb, 5},
                                   {BoosterType::VerticalBomb, 5},
                                   {BoosterType::Dynamite, 7},
                                   {BoosterType::ColorBomb, 9}};
    return config;
}

// What `glintfall-levels play LEVEL --runs 1000` does once the level is loaded: one iteration is
// the whole series of 1,000 games.
void BM_PlayThousandRuns(benchmark::State& state) {
    const Level level = ShippedLikeLevel();
    const GameConfiguration config = ShippedLikeConfig();
    const auto strategy = static_cast<Strategy>(state.range(0));
    std::uint64_t seed = 1;
    double winRate = 0;
    for (auto _ : state) {
        // Every iteration takes a new seed, so n iterations play the series seeded 1 to n.
        const PlaySummary summary = PlayLevel(level, config, {strategy, 1000, seed++});
        winRate += summary.winRate;
        benchmark::DoNotOptimize(summary.score.median);
    }
    state.SetLabel(std::string(ToString(strategy)));
    // Each series has the same number of games, so the plain mean of their rates weighs every game
    // equally.
    state.counters["win%"] = winRate / static_cast<double>(state.iterations());
}

BENCHMARK(BM_PlayThousandRuns)
    ->Arg(static_cast<int>(Strategy::Random))
    ->Arg(static_cast<int>(Strategy::Greedy))
    ->Arg(static_cast<int>(Strategy::Goal))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glintfall::levels
