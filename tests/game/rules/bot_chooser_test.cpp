#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game/rules/bot_player.h"

namespace glintfall {
namespace {

// A 3x3 board of one colour with the default thresholds: the first tap clears all nine pieces
// and leaves a colour bomb behind.
Level OneColourLevel(int limit) {
    Level level = testing::MakeLevel("R R R / R R R / R R R", limit);
    level.availableColors = {ColorBlockType::ColorBlock1};
    level.goals = {std::make_shared<ReachScoreGoal>(1000000)};
    return level;
}

TEST(BotChooser, ACallersChoiceIsPlayedAndBoostersMadeAreCounted) {
    const GameConfiguration config = testing::MakeConfig();
    const Level level = OneColourLevel(3);
    BotPlayer bot(level, config);

    struct Case {
        const char* name;
        bool boosterWhenThere;  // the chooser fires a booster whenever one is on the board
        int boostersMade;
    };
    // Groups only: the groups of nine, eight and seven all reach the colour bomb's threshold.
    // Boosters first: the colour bomb of the first tap is fired by the second, which makes none.
    const std::vector<Case> cases{{"groups only", false, 3}, {"boosters when there", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<BotMove>> seen;
        BotGameOptions options;
        options.chooser = [&](const BoardRules& rules, const std::vector<BotMove>& moves) -> std::size_t {
            EXPECT_TRUE(rules.AcceptsTaps());
            seen.push_back(moves);
            for (std::size_t i = 0; i < moves.size(); ++i) {
                if (moves[i].booster == c.boosterWhenThere) {
                    return i;
                }
            }
            return 0;
        };
        const BotGameResult result = bot.Play(3, options);
        EXPECT_EQ(result.taps, 3);
        EXPECT_EQ(static_cast<int>(seen.size()), 3);
        EXPECT_EQ(result.boostersMade, c.boostersMade);
        EXPECT_FALSE(result.won);
    }
}

TEST(BotChooser, BuiltInStrategiesCountBoostersMadeToo) {
    const GameConfiguration config = testing::MakeConfig();
    const Level level = OneColourLevel(1);
    BotPlayer bot(level, config);
    const BotGameResult result = bot.Play(5);
    EXPECT_EQ(result.taps, 1);
    EXPECT_EQ(result.boostersMade, 1);
}

}  // namespace
}  // namespace glintfall
