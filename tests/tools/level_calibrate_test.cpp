/*
 * Tests the tool that picks a move or time limit and three star scores for a level from series of
 * bot games, and then writes them into the level's text. The first tests compare its predictions
 * with games really played, which works because the same seed and run count repeat the same games.
 * The next ones cover a low score goal and a level that no limit can help. The last two check that
 * writing touches just four numbers and refuses text where these cannot be found exactly once.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "levels_fixtures.h"
#include "tools/levels/level_calibrate.h"
#include "tools/levels/level_play.h"

namespace glintfall::levels {
namespace {

// A game plays the same under any limit until it is decided, so one roomy series tells the win
// rate under every limit. Checked against series played under those limits.
TEST(LevelCalibrate, NeedsPredictTheWinRateUnderAnyLimit) {
    const GameConfiguration config = testing::FixtureConfig();
    for (const int id : {3, 4}) {
        LevelFile file = testing::PlayFixture(id);
        // 40 games from seed 3, one entry per game. The series played below uses the same two
        // numbers, so both sides judge the same games.
        const auto needed = NeededToWin(file.level, config, 40, 3);
        ASSERT_EQ(needed.size(), 40u);
        for (const int limit : {8, 12, 16, 24}) {
            SCOPED_TRACE("level " + std::to_string(id) + ", limit " + std::to_string(limit));
            file.level.limit = limit;
            const PlaySummary played = PlayLevel(file.level, config, {Strategy::Goal, 40, 3});
            // Exact equality is fair here: each rate is a count out of the same 40 games, so a
            // single game judged differently would shift it by 2.5 points.
            EXPECT_DOUBLE_EQ(WinRateUnder(needed, limit), played.winRate);
        }
    }
}

TEST(LevelCalibrate, SuggestsALimitInTheBandAndRisingScores) {
    const GameConfiguration config = testing::FixtureConfig();
    struct Case {
        const char* name;
        int limit;
        bool keepsLimit;
    };
    const std::vector<Case> cases{{"far too generous", 60, false}, {"far too tight", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFile file = testing::PlayFixture(3);
        file.level.limit = c.limit;
        const Calibration calibration = Calibrate(file.level, config, 60, 1);
        // An assert, since the limit and win rate checked below mean nothing unless a limit was
        // found.
        ASSERT_TRUE(calibration.limitFound);
        // Compares two truths: whether the limit stayed the same, and whether it should have. Both
        // cases start outside the band, so both must change.
        EXPECT_EQ(calibration.limit == c.limit, c.keepsLimit);
        EXPECT_GE(calibration.winRate, kLowestWinRate);
        EXPECT_LE(calibration.winRate, kHighestWinRate);
        ASSERT_TRUE(calibration.scoresFound);
        EXPECT_LT(calibration.score1, calibration.score2);
        EXPECT_LT(calibration.score2, calibration.score3);
        EXPECT_EQ(calibration.score1 % 50, 0);

        // The suggestion holds when the level is played under it.
        file.level.limit = calibration.limit;
        // Same 60 runs and seed 1 as the calibration; another seed would play other games and
        // could give another rate.
        const PlaySummary played = PlayLevel(file.level, config, {Strategy::Goal, 60, 1});
        EXPECT_DOUBLE_EQ(played.winRate, calibration.winRate);

        // And a level already in the band keeps its limit, unless asked for another target.
        const Calibration again = Calibrate(file.level, config, 60, 1);
        EXPECT_EQ(again.limit, calibration.limit);
        // The level now has a limit inside the band. Aiming at the bottom of the band must still
        // tighten it and lower the win rate, though not below kLowestWinRate.
        const Calibration harder = Calibrate(file.level, config, 60, 1, kLowestWinRate, true);
        EXPECT_LT(harder.limit, calibration.limit);
        EXPECT_GE(harder.winRate, kLowestWinRate);
        EXPECT_LT(harder.winRate, calibration.winRate);
    }
}

// Winning scores run past a low score goal; the first star must still come with every win.
TEST(LevelCalibrate, FirstStarNeverAsksMoreThanTheScoreGoal) {
    const GameConfiguration config = testing::FixtureConfig();
    LevelFile file = testing::PlayFixture(3);
    const Calibration free = Calibrate(file.level, config, 60, 1);
    ASSERT_TRUE(free.scoresFound);
    // The test needs this gap: if the free score1 were 60 or less, the added goal would have
    // nothing to hold down.
    ASSERT_GT(free.score1, 60);
    file.level.goals.push_back(std::make_shared<ReachScoreGoal>(60));
    const Calibration held = Calibrate(file.level, config, 60, 1);
    ASSERT_TRUE(held.scoresFound);
    // The cap wins over rounding: 60 is not a multiple of 50, yet it is taken as it stands. The
    // other two scores must still rise above it.
    EXPECT_EQ(held.score1, 60);
    EXPECT_LT(held.score1, held.score2);
    EXPECT_LT(held.score2, held.score3);
}

TEST(LevelCalibrate, ALevelNoLimitCanFixKeepsItsNumbers) {
    const GameConfiguration config = testing::FixtureConfig();
    LevelFile file = testing::PlayFixture(2);
    // A colour the board never has.
    file.level.goals = {std::make_shared<CollectBlockGoal>(BlockType::Block9, 5)};
    // With no winning game there is neither a limit to suggest nor winning scores to derive stars
    // from.
    const Calibration calibration = Calibrate(file.level, config, 20, 1);
    EXPECT_FALSE(calibration.limitFound);
    EXPECT_FALSE(calibration.scoresFound);
    // The result still carries the level's own numbers, so a caller must look at the two found
    // flags to tell a suggestion from an unchanged value.
    EXPECT_EQ(calibration.limit, file.level.limit);
    EXPECT_EQ(calibration.score3, file.level.score3);
}

TEST(LevelCalibrate, WritingChangesOnlyTheLimitAndTheScores) {
    const LevelFile file = testing::PlayFixture(3);
    Calibration calibration;
    calibration.limit = 17;
    calibration.score1 = 650;
    calibration.score2 = 900;
    calibration.score3 = 1350;
    std::string error;
    const auto written = ApplyCalibration(file.text, calibration, &error);
    ASSERT_TRUE(written.has_value()) << error;

    // Exactly the four numbers differ; members, order, spacing and everything else stay.
    std::string expected = file.text;
    for (const auto& [member, value] : std::vector<std::pair<std::string, int>>{
             {"limit", 17}, {"score1", 650}, {"score2", 900}, {"score3", 1350}}) {
        // The closing quote, colon and space keep "limit" from matching "limitType". The fixture
        // must be written with exactly this spacing.
        const std::string key = "\"" + member + "\": ";
        const auto at = expected.find(key) + key.size();
        // Replaces from the first character of the value up to the next comma: a value 20 followed
        // by a comma becomes 17. Each of the four members therefore needs another one after it in
        // the fixture.
        expected.replace(at, expected.find(',', at) - at, std::to_string(value));
    }
    EXPECT_EQ(*written, expected);
    // ordered_json keeps members in file order; plain nlohmann::json would sort them and hide a
    // change of order.
    const auto first = nlohmann::ordered_json::parse(file.text);
    const auto after = nlohmann::ordered_json::parse(*written);
    std::vector<std::string> before, now;
    for (const auto& item : first.items()) before.push_back(item.key());
    for (const auto& item : after.items()) now.push_back(item.key());
    EXPECT_EQ(before, now);

    // The result is still a level the game reads, with the new numbers.
    testing::TempDir dir;
    const auto path = dir.path / "3.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // it is loaded again.
    std::ofstream(path) << *written;
    const LevelFile reread = LoadLevelFile(path);
    ASSERT_TRUE(reread.loaded);
    EXPECT_EQ(reread.level.limit, 17);
    EXPECT_EQ(reread.level.score3, 1350);
    EXPECT_EQ(reread.level.tiles.size(), file.level.tiles.size());
}

TEST(LevelCalibrate, WritingRefusesFilesItCannotEditExactly) {
    const Calibration calibration;
    struct Case {
        const char* name;
        const char* text;
        const char* words;
    };
    // Members are counted through the whole text, so a score3 inside a nested object makes two. A
    // limit in quotes counts as zero, because only a number can be replaced.
    const std::vector<Case> cases{
        {"not JSON", "{\"limit\": 3", "not a JSON object"},
        {"a member missing", R"({"limit": 3, "score1": 1, "score2": 2})", "\"score3\" appears 0 times"},
        {"a member twice", R"({"limit": 3, "score1": 1, "score2": 2, "score3": 3, "x": {"score3": 4}})",
         "\"score3\" appears 2 times"},
        {"a limit in text", R"({"limit": "3", "score1": 1, "score2": 2, "score3": 3})", "\"limit\" appears 0 times"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ApplyCalibration(c.text, calibration, &error).has_value());
        // The message must say which member stopped the edit and why, not just that it failed.
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace glintfall::levels
