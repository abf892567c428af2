/*
 * Tests the survey of a set of levels: short texts that describe a level, a Markdown table with
 * bot win rates, and a chart image. The texts are checked on an edited fixture. The survey plays
 * three good levels and one broken one, and the resulting report feeds both the table and the
 * chart.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "levels_fixtures.h"
#include "tools/levels/level_report.h"

namespace glintfall::levels {
namespace {

TEST(LevelReport, MechanicsNameWhatABoardUses) {
    Level level = testing::PlayFixture(1).level;
    EXPECT_EQ(MechanicsOf(level), "colours only");
    EXPECT_EQ(LimitText(level), "10 moves");
    // One tile can add two mechanics: this one accounts for both ice and stones.
    level.tiles[0] = std::make_shared<BlockTile>(BlockType::Stone, BlockerType::Ice);
    level.tiles[1] = std::make_shared<BlockTile>(BlockType::Empty);
    level.tiles[2] = std::make_shared<BoosterTile>(BoosterType::Dynamite);
    // No tile on the board is a collectable; the goal alone is enough to have them listed.
    level.goals.push_back(std::make_shared<CollectBlockGoal>(BlockType::Collectable, 2));
    level.awardBoostersWithRemainingMoves = true;
    EXPECT_EQ(MechanicsOf(level), "ice, stones, holes, collectables, boosters on board, leftover-move award");
    EXPECT_EQ(GoalsText(level), "Reach 40 points; Collect 2 Collectable");
    // The number stays 10 and only its unit changes, from moves to seconds.
    level.limitType = LimitType::Time;
    EXPECT_EQ(LimitText(level), "10 s");
}

TEST(LevelReport, OneRowPerLevelWithItsWinRateAndAChart) {
    const GameConfiguration config = testing::FixtureConfig();
    const auto data = testing::LevelData();
    const std::vector<std::filesystem::path> files{data / "play/1.json", data / "play/2.json", data / "play/3.json",
                                                   data / "broken/limit_zero/1.json"};
    // Plays 16 games for each playable level from seed 1, so the rates checked below repeat from
    // run to run.
    const Report report = SurveyLevels(files, config, 16, 1);
    ASSERT_EQ(report.rows.size(), 4u);
    EXPECT_DOUBLE_EQ(report.rows[0].goal.winRate, 100.0);
    EXPECT_DOUBLE_EQ(report.rows[1].goal.winRate, 0.0);
    // A level with a problem keeps its row but is not played; the table says so and prints the
    // problem.
    EXPECT_FALSE(report.rows[3].playable);
    ASSERT_EQ(report.rows[3].problems.size(), 1u);

    const std::string md = ReportMarkdown(report, "levels-winrate.png");
    EXPECT_NE(md.find("![Goal-bot win rate by level](levels-winrate.png)"), std::string::npos);
    // The match stops after the win rate, since the cells behind it depend on how the games went.
    EXPECT_NE(md.find("| 1 | 4x4 | 2 | 10 moves | Reach 40 points | colours only | 100% | "), std::string::npos) << md;
    EXPECT_NE(md.find("| 2 | 3x3 | 3 | 2 moves | Collect 50 Block1 | colours only | 0% | 0 |"), std::string::npos)
        << md;
    EXPECT_NE(md.find("not played"), std::string::npos);
    EXPECT_NE(md.find("below 50 percent: 1"), std::string::npos) << md;
    // The file lies under broken/limit_zero, but the report names it by its file name under
    // Levels.
    EXPECT_NE(md.find("Problem: Levels/1.json: limit:"), std::string::npos) << md;
    // Level 1 is easy, 2 impossible, 3 in between: 3 is the only level easier than the one before.
    EXPECT_EQ(Breathers(report), std::vector<int>{3});

    testing::TempDir dir;
    std::string error;
    ASSERT_TRUE(DrawWinRateChart(report, GLINTFALL_SOURCE_ASSETS, dir.path / "chart.png", &error)) << error;
    SDL_Surface* png = IMG_Load((dir.path / "chart.png").string().c_str());
    ASSERT_NE(png, nullptr);
    // Only a lower bound, so the chart's layout can change without breaking the test.
    EXPECT_GT(png->w, 100);
    EXPECT_GT(png->h, 100);
    SDL_FreeSurface(png);
}

}  // namespace
}  // namespace glintfall::levels
