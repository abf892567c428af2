/*
 * Plays whole games through BotPlayer without any display and checks move finding, repeatability
 * and the reporting of unplayable levels. A bot is built from a level and a configuration;
 * FindMoves works on any board handed to it, while Play runs a complete game from a seed and
 * returns its figures. The same bot object is played repeatedly, so nothing left over from one
 * game may change the next.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game/rules/bot_player.h"

namespace glintfall {
namespace {

// The rows of R only give MakeLevel the dimensions. Each tile is then swapped for a RandomBlock,
// so the real colours are drawn when a game is set up and differ with the seed.
Level RandomLevel(int width, int height, LimitType limitType, int limit) {
    std::string text;
    for (int y = 0; y < height; ++y) {
        text += y > 0 ? " / R" : "R";
        for (int x = 1; x < width; ++x) {
            text += " R";
        }
    }
    Level level = testing::MakeLevel(text, limit);
    for (auto& tile : level.tiles) {
        tile = std::make_shared<BlockTile>(BlockType::RandomBlock);
    }
    level.limitType = limitType;
    level.score1 = 1000;
    level.score2 = 2000;
    level.score3 = 3000;
    level.goals = {std::make_shared<ReachScoreGoal>(2000)};
    return level;
}

TEST(BotPlayer, FindsEveryTappableMove) {
    const Level level = testing::MakeLevel("R");
    const GameConfiguration config = testing::MakeConfig();
    BotPlayer bot(level, config);
    std::vector<BotMove> moves;
    // Cells are numbered row by row, four to a row, and a group is listed once, at its first free
    // cell: the G pair in cells 2 and 6 appears only as cell 2. The board passed in need not match
    // the bot's own one-cell level.
    bot.FindMoves(testing::ParseOrFail("R~ R G H / B B~ G V~ / S S o o"), moves);
    ASSERT_EQ(moves.size(), 4u);
    // The iced pair is tapped at its free cell; the iced booster is no move; stones and balls neither.
    EXPECT_EQ(moves[0].cell, 1);
    EXPECT_EQ(moves[0].size, 2);
    EXPECT_EQ(moves[1].cell, 2);
    EXPECT_EQ(moves[1].size, 2);
    EXPECT_TRUE(moves[2].booster);
    EXPECT_EQ(moves[2].cell, 3);
    EXPECT_EQ(moves[3].cell, 4);
    EXPECT_EQ(moves[3].size, 2);
}

TEST(BotPlayer, GamesEndAndRepeatFromTheirSeed) {
    const GameConfiguration config = testing::MakeConfig();
    struct Case {
        const char* name;
        LimitType limitType;
        int limit;
        BotStrategy strategy;
    };
    const std::vector<Case> cases{
        {"moves, largest group", LimitType::Moves, 25, BotStrategy::LargestGroup},
        {"moves, random", LimitType::Moves, 25, BotStrategy::RandomMove},
        {"moves, boosters first", LimitType::Moves, 25, BotStrategy::BoostersFirst},
        {"time, largest group", LimitType::Time, 60, BotStrategy::LargestGroup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level = RandomLevel(9, 9, c.limitType, c.limit);
        level.awardBoostersWithRemainingMoves = true;
        BotPlayer bot(level, config);
        BotGameOptions options;
        options.strategy = c.strategy;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            const BotGameResult first = bot.Play(seed, options);
            const BotGameResult again = bot.Play(seed, options);
            ASSERT_TRUE(first.validLevel);
            EXPECT_FALSE(first.stuck);
            EXPECT_GT(first.taps, 0);
            EXPECT_EQ(first.score, again.score);
            EXPECT_EQ(first.taps, again.taps);
            EXPECT_EQ(first.won, again.won);
            if (first.won) {
                // The goal score equals score2, so reaching it is worth at least two stars.
                EXPECT_GE(first.score, 2000);
                EXPECT_GE(first.stars, 2);
            } else {
                // With stuck ruled out above, a lost game can only have ended by using up its
                // limit.
                EXPECT_EQ(first.limitLeft, 0);
            }
            if (c.limitType == LimitType::Moves && !first.won) {
                EXPECT_EQ(first.taps, c.limit);
            }
            EXPECT_LE(first.boostersAwarded, 5);
        }
    }
}

TEST(BotPlayer, ReportsBoardsThatCannotBePlayed) {
    const GameConfiguration config = testing::MakeConfig();
    // One colour cell among stones never forms a group, however often it is regenerated.
    Level stuck = testing::MakeLevel("S S / S R");
    stuck.goals = {std::make_shared<ReachScoreGoal>(100)};
    BotPlayer stuckBot(stuck, config);
    const BotGameResult result = stuckBot.Play(7);
    EXPECT_TRUE(result.stuck);
    // A stuck board is regenerated up to the default maximum before the bot gives up without a
    // single tap.
    EXPECT_EQ(result.regenerations, BotGameOptions{}.maxRegenerations);
    EXPECT_EQ(result.taps, 0);

    Level broken = testing::MakeLevel("R R");
    // With no colours to draw from, the level is rejected and Play reports that through
    // validLevel.
    broken.availableColors.clear();
    BotPlayer brokenBot(broken, config);
    EXPECT_FALSE(brokenBot.Play(7).validLevel);
}

}  // namespace
}  // namespace glintfall
