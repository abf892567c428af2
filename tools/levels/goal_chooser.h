#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/game_configuration.h"
#include "game/common/level.h"
#include "game/rules/board_rules.h"
#include "game/rules/booster_blast.h"
#include "game/rules/bot_player.h"
#include "game/rules/match_finder.h"
#include "game/rules/random_source.h"

namespace glintfall::levels {

// The goal bot's choice: the group or booster that does most for the goals still open (blocks of
// a wanted colour, ice, balls and stones, cells under a collectable), then the one that scores
// most. It looks one move ahead with the board's own flood fill and blast patterns; it never
// changes the board or draws from the game's random stream.
class GoalChooser {
public:
    GoalChooser(const Level& level, const GameConfiguration& config);

    std::size_t Choose(const BoardRules& rules, const std::vector<BotMove>& moves);

    // A chooser for BotGameOptions that uses this object, which must outlive the games.
    BotChooser AsBotChooser() {
        return [this](const BoardRules& rules, const std::vector<BotMove>& moves) { return Choose(rules, moves); };
    }

private:
    struct Needs {
        std::array<int, kBlockTypeCount> blocks{};
        int ice = 0;
        int score = 0;
        bool open = false;  // a goal other than the score is still open
    };

    Needs OpenNeeds(const GameState& state) const;
    long long Value(const Board& board, const Needs& needs, const std::vector<int>& cells, bool group);

    const Level& level;
    int smallestBoosterGroup = 0;
    MatchFinder finder;
    BoosterBlast blast;
    SeededRandom scratch;  // the colour bomb's colour in a look-ahead; the real tap draws its own
    std::vector<int> cells;
    std::vector<BlastActivation> activations;
    std::vector<int> around;
    std::vector<int> columnCollectable;  // per column: lowest row holding a collectable, or -1
};

}  // namespace glintfall::levels
