/*
 * Times the board rules at two scales: one tap with its settling on a board that never ends, and a
 * whole game played by the bot. Both use the level from NineByNine and the small configuration
 * from Config, so no level file is read. Seeds are fixed, which makes the boards repeat from run
 * to run. The tap benchmark runs with and without a BoardRecord, and the gap between the two times
 * is the price of recording.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "core/game_configuration.h"
#include "game/common/level.h"
#include "game/rules/board_rules.h"
#include "game/rules/bot_player.h"
#include "game/rules/random_source.h"

namespace glintfall {
namespace {

Level NineByNine(LimitType limitType, int limit) {
    Level level;
    level.id = 1;
    level.width = 9;
    level.height = 9;
    // One tile per cell: 81 is 9 x 9 and has to follow width and height if they change.
    for (int i = 0; i < 81; ++i) {
        level.tiles.push_back(std::make_shared<BlockTile>(BlockType::RandomBlock));
    }
    level.limitType = limitType;
    level.limit = limit;
    level.availableColors = {ColorBlockType::ColorBlock1, ColorBlockType::ColorBlock2, ColorBlockType::ColorBlock3,
                             ColorBlockType::ColorBlock4, ColorBlockType::ColorBlock5};
    level.score1 = 900;
    level.score2 = 1200;
    level.score3 = 1500;
    // The goal equals score1, so the goal and the first score threshold are met at the same score.
    level.goals = {std::make_shared<ReachScoreGoal>(900)};
    level.awardBoostersWithRemainingMoves = true;
    level.awardedBoosterType = BoosterType::Dynamite;
    // Relies on the BoosterType values running from 0 to kBoosterTypeCount - 1 without gaps.
    for (int i = 0; i < kBoosterTypeCount; ++i) {
        level.availableBoosters[static_cast<BoosterType>(i)] = true;
    }
    return level;
}

GameConfiguration Config() {
    GameConfiguration config;
    config.defaultTileScore = 10;
    return config;
}

// The first cell a player could tap: a booster, or a colour block with an identical neighbour.
int FirstTappable(const Board& board) {
    // Scans from cell 0 upwards, so the same board always gives the same cell; -1 means that no
    // cell qualifies.
    for (int cell = 0; cell < board.CellCount(); ++cell) {
        const PieceInfo& piece = board.At(cell);
        if (piece.IsBooster()) {
            return cell;
        }
        if (!BoardRules::IsColorBlock(piece)) {
            continue;
        }
        bool twin = false;
        // The callback cannot stop the walk over the neighbours, so a match is kept with "or":
        // once twin is true, later neighbours leave it true.
        board.ForEachNeighbour(cell, [&](int n) { twin = twin || board.At(n).IsBlock(piece.blockType); });
        if (twin) {
            return cell;
        }
    }
    return -1;
}

// One tap resolved, then gravity, refill, collectables and the end check, on a 9x9 board that
// keeps being played (a time level whose clock does not run, so it never ends).
void TapWithGravity(benchmark::State& state, bool withRecord) {
    const Level level = NineByNine(LimitType::Time, 1000);
    const GameConfiguration config = Config();
    SeededRandom random(7);
    BoardRules rules(level, config, random);
    rules.Setup();
    rules.StartGame();
    BoardRecord record;
    int taps = 0;
    for (auto _ : state) {
        const int cell = FirstTappable(rules.GetBoard());
        // A board without a tappable cell is regenerated, and that iteration ends without a tap.
        // It still counts towards the time and the items processed.
        if (cell < 0) {
            rules.RegenerateLevel();
            continue;
        }
        // One record serves the whole run; clearing it here leaves it with the events of a single
        // tap and its settling.
        if (withRecord) {
            record.Clear();
        }
        rules.Tap(cell, TutorialGate(), withRecord ? &record : nullptr);
        benchmark::DoNotOptimize(rules.Settle(withRecord ? &record : nullptr));
        // Keep the score far from overflowing on long runs.
        if (++taps == 20000) {
            // The restart is kept out of the measured time. Pausing the timer has a cost of its
            // own, which is spread over 20000 taps.
            state.PauseTiming();
            rules.Setup();
            rules.StartGame();
            taps = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TapWithGravityAndRefill(benchmark::State& state) { TapWithGravity(state, false); }
void BM_TapWithGravityAndRefillRecorded(benchmark::State& state) { TapWithGravity(state, true); }

// A whole bot game on a 9x9 moves level, leftover-move award included.
void BM_BotGame(benchmark::State& state) {
    const Level level = NineByNine(LimitType::Moves, 30);
    const GameConfiguration config = Config();
    BotPlayer bot(level, config);
    BotGameOptions options;
    options.strategy = static_cast<BotStrategy>(state.range(0));
    // Each iteration plays the next seed, so the average covers many different games, while the
    // sequence starts at 1 again whenever the benchmark function is called.
    std::uint64_t seed = 1;
    int won = 0;
    int taps = 0;
    long long awarded = 0;
    for (auto _ : state) {
        const BotGameResult result = bot.Play(seed++, options);
        won += result.won ? 1 : 0;
        taps += result.taps;
        awarded += result.boostersAwarded;
        benchmark::DoNotOptimize(result.score);
    }
    state.SetItemsProcessed(state.iterations());
    // A percentage of the games played: 30 wins in 120 iterations show as 25.
    state.counters["won%"] = 100.0 * won / static_cast<double>(state.iterations());
    state.counters["taps/game"] = taps / static_cast<double>(state.iterations());
    state.counters["awarded/game"] = static_cast<double>(awarded) / static_cast<double>(state.iterations());
    // What the level tool's 1,000 games would take, in seconds.
    state.counters["s/1000 games"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TapWithGravityAndRefill);
BENCHMARK(BM_TapWithGravityAndRefillRecorded);
// The strategy travels as an integer argument and is cast back through state.range(0).
BENCHMARK(BM_BotGame)->Arg(static_cast<int>(BotStrategy::LargestGroup))->Arg(static_cast<int>(BotStrategy::RandomMove));

}  // namespace
}  // namespace glintfall
