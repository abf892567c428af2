#include <gtest/gtest.h>

#include "levels_fixtures.h"
#include "tools/levels/level_play.h"

namespace glintfall::levels {
namespace {

TEST(LevelPlay, PercentilesTakeTheNearestRank) {
    struct Case {
        std::vector<int> values;
        Spread expected;
    };
    const std::vector<Case> cases{
        {{}, {0, 0, 0}},
        {{7}, {7, 7, 7}},
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 5, 9}},
        {{3, 1, 2}, {1, 2, 3}},
        {{5, 5, 5, 100}, {5, 5, 100}},
    };
    for (const Case& c : cases) {
        const Spread spread = SpreadOf(c.values);
        EXPECT_EQ(spread.min, c.expected.min);
        EXPECT_EQ(spread.median, c.expected.median);
        EXPECT_EQ(spread.p90, c.expected.p90);
    }
    EXPECT_EQ(Percentile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 30), 3);
    EXPECT_EQ(Percentile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0), 1);
    EXPECT_EQ(Percentile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 100), 10);
}

TEST(LevelPlay, StrategiesAreNamedAsOnTheCommandLine) {
    for (const Strategy strategy : {Strategy::Random, Strategy::Greedy, Strategy::Goal}) {
        EXPECT_EQ(StrategyFromName(ToString(strategy)), strategy);
    }
    EXPECT_FALSE(StrategyFromName("largest").has_value());
}

// The first level teaches: the goal bot wins it, but never in fewer than three taps (a player sees
// pieces fall and refill) nor needs more than six.
TEST(LevelPlay, LevelOneTakesThreeToSixTaps) {
    const std::filesystem::path assets(GLINTFALL_SOURCE_ASSETS);
    std::string error;
    const auto config = LoadConfiguration(assets / "game_configuration.json", &error);
    ASSERT_TRUE(config.has_value()) << error;
    const LevelFile file = LoadLevelFile(assets / "Levels" / "1.json");
    ASSERT_TRUE(file.loaded);
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        std::vector<BotGameResult> games;
        PlayLevel(file.level, *config, {Strategy::Goal, 1, seed}, &games);
        ASSERT_EQ(games.size(), 1u);
        EXPECT_TRUE(games[0].won) << "seed " << seed;
        EXPECT_GE(games[0].taps, 3) << "seed " << seed;
        EXPECT_LE(games[0].taps, 6) << "seed " << seed;
    }
}

// The same seed gives the same games, for every strategy and both kinds of limit; another seed
// gives other games.
TEST(LevelPlay, ASeedRepeatsItsGames) {
    const GameConfiguration config = testing::FixtureConfig();
    for (const int id : {3, 4, 5}) {
        const LevelFile file = testing::PlayFixture(id);
        for (const Strategy strategy : {Strategy::Random, Strategy::Greedy, Strategy::Goal}) {
            SCOPED_TRACE("level " + std::to_string(id) + ", " + std::string(ToString(strategy)));
            const PlaySummary first = PlayLevel(file.level, config, {strategy, 12, 42});
            const PlaySummary again = PlayLevel(file.level, config, {strategy, 12, 42});
            const PlaySummary other = PlayLevel(file.level, config, {strategy, 12, 43});
            EXPECT_EQ(ToJson(first), ToJson(again));
            EXPECT_EQ(first.winningScores, again.winningScores);
            EXPECT_NE(ToJson(first), ToJson(other));
            EXPECT_EQ(first.runs, 12);
            EXPECT_EQ(first.starCounts[0] + first.starCounts[1] + first.starCounts[2] + first.starCounts[3], 12);
        }
    }
}

TEST(LevelPlay, BotsWinAnEasyLevelAndLoseAnImpossibleOne) {
    const GameConfiguration config = testing::FixtureConfig();
    const LevelFile easy = testing::PlayFixture(1);
    const LevelFile impossible = testing::PlayFixture(2);
    for (const Strategy strategy : {Strategy::Random, Strategy::Greedy, Strategy::Goal}) {
        SCOPED_TRACE(std::string(ToString(strategy)));
        const PlaySummary won = PlayLevel(easy.level, config, {strategy, 30, 1});
        EXPECT_EQ(won.wins, 30);
        EXPECT_DOUBLE_EQ(won.winRate, 100.0);
        EXPECT_GE(won.scoreWins.min, 40);  // the level's score goal
        EXPECT_GE(won.starsWins.min, 1);   // score1 is the goal, so every win earns a star

        const PlaySummary lost = PlayLevel(impossible.level, config, {strategy, 30, 1});
        EXPECT_EQ(lost.wins, 0);
        EXPECT_EQ(lost.used.min, 2);  // every game uses both moves
        EXPECT_EQ(lost.starCounts[0], 30);
        EXPECT_TRUE(lost.winningScores.empty());
    }
}

// The goal bot goes for the goals: on a level that asks for ice and one colour it wins more
// often than the bot that only takes the biggest group.
TEST(LevelPlay, TheGoalBotServesTheGoals) {
    const GameConfiguration config = testing::FixtureConfig();
    LevelFile file = testing::PlayFixture(3);
    file.level.limit = 14;
    const PlaySummary goal = PlayLevel(file.level, config, {Strategy::Goal, 60, 5});
    const PlaySummary greedy = PlayLevel(file.level, config, {Strategy::Greedy, 60, 5});
    EXPECT_GT(goal.winRate, greedy.winRate + 20.0) << ToText(goal) << ToText(greedy);
}

TEST(LevelPlay, ReportsMovesSecondsAndBoosters) {
    const GameConfiguration config = testing::FixtureConfig();
    const LevelFile moves = testing::PlayFixture(3);
    const LevelFile timed = testing::PlayFixture(4);
    std::vector<BotGameResult> games;
    const PlaySummary m = PlayLevel(moves.level, config, {Strategy::Greedy, 10, 9}, &games);
    ASSERT_EQ(games.size(), 10u);
    for (const BotGameResult& game : games) {
        // A tap is a move; the leftover-move award turns at most five of the rest into boosters.
        EXPECT_EQ(game.taps, moves.level.limit - game.limitLeft);
        EXPECT_LE(game.boostersAwarded, std::min(5, game.limitLeft));
    }
    EXPECT_GT(m.boostersMade.p90, 0);

    const PlaySummary t = PlayLevel(timed.level, config, {Strategy::Greedy, 10, 9}, &games);
    for (const BotGameResult& game : games) {
        // One second of thinking per tap.
        EXPECT_EQ(game.taps, timed.level.limit - game.limitLeft);
        EXPECT_EQ(game.boostersAwarded, 0);
    }
    const std::string text = ToText(t);
    EXPECT_NE(text.find("seconds used"), std::string::npos) << text;
    const nlohmann::ordered_json json = ToJson(t);
    EXPECT_EQ(json["limitType"], "Time");
    EXPECT_EQ(json["runs"], 10);
    EXPECT_TRUE(json["score"].contains("p90"));
}

}  // namespace
}  // namespace glintfall::levels
