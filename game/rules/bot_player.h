#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/game_configuration.h"
#include "game/common/level.h"
#include "game/rules/board_rules.h"
#include "game/rules/random_source.h"

namespace glintfall {

// A move a player can make now: a tappable group (tapped at one of its cells without ice) or a
// booster without ice.
struct BotMove {
    int cell = -1;
    int size = 0;  // pieces in the group; 1 for a booster
    bool booster = false;
};

enum class BotStrategy {
    RandomMove,     // any move, uniformly
    LargestGroup,   // the biggest group; a booster only when no group is left
    BoostersFirst,  // any booster first, else the biggest group
};

// A caller's own choice of move: the index of the move to make among `moves` (never empty).
using BotChooser = std::function<std::size_t(const BoardRules& rules, const std::vector<BotMove>& moves)>;

struct BotGameOptions {
    BotStrategy strategy = BotStrategy::LargestGroup;
    BotChooser chooser;         // when set, chooses instead of `strategy`
    int secondsPerMove = 2;     // time levels: seconds the countdown runs between two taps
    int maxRegenerations = 20;  // a board that keeps needing regeneration is reported as stuck
    int maxTaps = 10000;        // guards levels that cannot end (no limit used up, goals never met)
};

struct BotGameResult {
    bool validLevel = true;
    bool won = false;
    bool stuck = false;
    int score = 0;
    int stars = 0;
    int taps = 0;
    int limitLeft = 0;  // moves or seconds left when the level was decided
    int regenerations = 0;
    int boostersMade = 0;  // left behind by the bot's own large groups
    int boostersAwarded = 0;
};

// Plays whole levels headless with the real rules, for the level-checking tool and benchmarks.
// The game's draws and the bot's own choices use two separate streams of the same seed, so a
// strategy change does not disturb the refills it sees.
class BotPlayer {
public:
    BotPlayer(const Level& level, const GameConfiguration& config);

    BotGameResult Play(std::uint64_t seed, const BotGameOptions& options = {});

    // Every move on the board, in cell order of the cell where each is tapped.
    void FindMoves(const Board& board, std::vector<BotMove>& moves);

private:
    BotMove Choose(const std::vector<BotMove>& moves, BotStrategy strategy);
    bool RunCountdown(int seconds, BoardRules::EndCheck& end);

    SeededRandom gameRandom;
    SeededRandom botRandom;
    BoardRules rules;
    std::vector<BotMove> moves;
    std::vector<int> labels;
    std::vector<int> queue;
    std::vector<int> hint;
};

}  // namespace glintfall
