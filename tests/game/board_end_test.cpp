#include <gtest/gtest.h>

#include <algorithm>

#include "game/board_scene_env.h"
#include "game/ui/game_ui.h"
#include "game/ui/goal_ui.h"
#include "engine/ui/text.h"

namespace glintfall::testing {
namespace {

// A level won by its first tap: the R R group is the goal.
TestLevel QuickWin(int id = 1) {
    TestLevel level;
    level.id = id;
    level.board = "R R G / G B B / R G G";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    level.goals = R"([{"$type": "CollectBlockGoal", "blockType": "Block1", "amount": 2}])";
    level.score1 = 30;
    level.score2 = 200;
    level.score3 = 300;
    return level;
}

class BoardEndTest : public ::testing::Test {
protected:
    BoardEndTest() {
        RegisterRecordingPopup<RecordingWinPopup>(env, "Popups/WinPopup");
        RegisterRecordingPopup<RecordingNoMovesPopup>(env, "Popups/NoMovesOrTimePopup");
    }
    BoardEnv env;
};

TEST_F(BoardEndTest, QuittingOnTheEndPopupCostsNoLifeButQuittingMidLevelDoes) {
    for (bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "after the win" : "in the middle of the level");
        BoardEnv local;
        RegisterRecordingPopup<RecordingWinPopup>(local, "Popups/WinPopup");
        GameScene& scene = local.Play(QuickWin());
        if (finish) {
            local.TapCell(0, 0);
            local.Run(2.0);
            ASSERT_TRUE(scene.gameFinished());
        }
        const int before = local.prefs().GetInt("num_lives", -1);
        local.engine().Shutdown();  // the application quits
        EXPECT_EQ(local.prefs().GetInt("num_lives", -1), finish ? before : before - 1);
    }
}

TEST_F(BoardEndTest, AWinSavesTheStarsAndUnlocksTheNextLevel) {
    GameScene& scene = env.Play(QuickWin());
    env.TapCell(0, 0);
    // The gravity routine ends the move; the win popup waits 0.75 s more.
    env.Run(0.6 + 0.65);
    EXPECT_TRUE(scene.gameFinished());
    EXPECT_EQ(OpenPopupOf<RecordingWinPopup>(env.world()), nullptr);
    // A game closed now keeps neither the unlock nor the stars: never one without the other.
    EXPECT_LT(env.prefs().GetInt("next_level", 0), 2);
    EXPECT_EQ(env.prefs().GetInt("level_stars_1", 0), 0);
    env.Run(0.2);
    env.Frames(2);
    auto* win = OpenPopupOf<RecordingWinPopup>(env.world());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->moves, 1);
    EXPECT_EQ(win->stars, 1);
    EXPECT_EQ(win->starsLevel, 1);
    EXPECT_EQ(win->levelShown, 1);
    EXPECT_EQ(win->score, 40);
    EXPECT_EQ(win->goals, 1u);
    EXPECT_EQ(win->scoreGoal, -1) << "no score goal to show";
    EXPECT_EQ(win->scene, &scene);

    gf::Preferences& prefs = env.prefs();
    EXPECT_EQ(prefs.GetInt("next_level"), 2);
    EXPECT_TRUE(GlintfallManager::instance->unlockedNextLevel);
    EXPECT_EQ(prefs.GetInt("level_stars_1"), 1);
    EXPECT_EQ(prefs.GetInt("trueLevelStarskey"), 1);
    EXPECT_EQ(prefs.GetInt("trueLevelStarskey1"), 1);
    EXPECT_EQ(prefs.GetInt("level_score_1"), 40);
}

// The win pays its coins for the stars it adds to the level's best, with the stars, and tells the
// popup what it paid: replaying an easy level is no coin mine.
TEST_F(BoardEndTest, AWinPaysCoinsForEachNewStar) {
    struct Case {
        const char* name;
        int score1, score2;
        int starsBefore;  // the level's best from earlier wins
        int stars, coins;
    };
    const Case cases[] = {
        {"one star", 30, 200, 0, 1, 10},
        {"two stars", 30, 40, 0, 2, 20},
        {"won without a star", 100, 200, 0, 0, 0},
        {"a replay that adds no star", 30, 40, 2, 2, 0},
        {"a replay that betters the best by one", 30, 40, 1, 2, 10},
        {"a replay below the best", 30, 200, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardEnv local;
        local.WriteConfiguration(R"(, "winCoinsPerStar": 10)");
        RegisterRecordingPopup<RecordingWinPopup>(local, "Popups/WinPopup");
        if (c.starsBefore > 0) {
            local.prefs().SetInt("next_level", 2);
            local.prefs().SetInt("level_stars_1", c.starsBefore);
            local.prefs().SetInt("trueLevelStarskey1", c.starsBefore);
            local.prefs().SetInt("trueLevelStarskey", c.starsBefore);
        }
        TestLevel level = QuickWin();
        level.score1 = c.score1;
        level.score2 = c.score2;
        local.Play(level);
        local.TapCell(0, 0);
        local.Run(1.25);
        EXPECT_EQ(local.prefs().GetInt("num_coins"), 500) << "nothing is paid before the stars are saved";
        local.Run(0.2);
        local.Frames(2);
        auto* win = OpenPopupOf<RecordingWinPopup>(local.world());
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->stars, c.stars);
        EXPECT_EQ(win->coins, c.coins);
        EXPECT_EQ(local.prefs().GetInt("num_coins"), 500 + c.coins);
        EXPECT_EQ(local.prefs().GetInt("trueLevelStarskey1"), std::max(c.starsBefore, c.stars));
    }
}

// A level that only asks for a score has no goal pictures: the win popup shows the score reached.
TEST_F(BoardEndTest, AScoreLevelShowsItsScoreGoalOnTheWinPopup) {
    TestLevel level = QuickWin();
    level.goals = R"([{"$type": "ReachScoreGoal", "score": 30}])";
    env.Play(level);
    env.TapCell(0, 0);
    env.Run(2.0);
    auto* win = OpenPopupOf<RecordingWinPopup>(env.world());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->goals, 0u);
    EXPECT_EQ(win->scoreGoal, 30);
    EXPECT_TRUE(win->scoreGoalReached);
}

TEST_F(BoardEndTest, WinningAgainKeepsTheBestAndUnlocksNothing) {
    env.prefs().SetInt("next_level", 6);
    env.prefs().SetInt("level_stars_3", 3);
    env.prefs().SetInt("trueLevelStarskey", 9);
    env.prefs().SetInt("trueLevelStarskey3", 3);
    env.prefs().SetInt("level_score_3", 500);
    GameScene& scene = env.Play(QuickWin(3));
    env.TapCell(0, 0);
    env.Run(1.6);
    EXPECT_TRUE(scene.gameFinished());
    EXPECT_EQ(env.prefs().GetInt("next_level"), 6);
    EXPECT_FALSE(GlintfallManager::instance->unlockedNextLevel);
    EXPECT_EQ(env.prefs().GetInt("level_stars_3"), 3);
    EXPECT_EQ(env.prefs().GetInt("trueLevelStarskey"), 9);
    EXPECT_EQ(env.prefs().GetInt("level_score_3"), 500);
}

TEST_F(BoardEndTest, TheStarsAreSavedEvenWithoutAWinPopup) {
    env.prefabs().Unregister("Popups/WinPopup");
    env.Play(QuickWin());
    env.TapCell(0, 0);
    env.Run(1.8);
    EXPECT_EQ(env.prefs().GetInt("level_stars_1"), 1);
    EXPECT_EQ(env.prefs().GetInt("next_level"), 2);
}

TEST_F(BoardEndTest, RunningOutOfMovesOffersMoreAndContinueGivesThem) {
    TestLevel level = QuickWin();
    level.limit = 1;
    level.goals = R"([{"$type": "ReachScoreGoal", "score": 100000}])";
    GameScene& scene = env.Play(level);
    env.TapCell(0, 0);
    env.Run(1.2);
    EXPECT_TRUE(scene.gameFinished());
    EXPECT_EQ(OpenPopupOf<RecordingNoMovesPopup>(env.world()), nullptr);
    env.Run(0.3);
    env.Frames(2);
    auto* offer = OpenPopupOf<RecordingNoMovesPopup>(env.world());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->moves, 1);
    EXPECT_EQ(offer->level, 1);
    EXPECT_EQ(offer->scene, &scene);
    // Taps wait while the offer is open.
    offer->Close();
    env.Run(0.7);
    scene.Continue();
    EXPECT_FALSE(scene.gameFinished());
    EXPECT_EQ(scene.currentLimit(), 5);  // numExtraMoves replaces the limit
    EXPECT_EQ(scene.gameUi()->limitText->text(), "5");
    env.TapCell(1, 1);
    EXPECT_EQ(scene.currentLimit(), 4);
}

TEST_F(BoardEndTest, RunningOutOfTimeOffersMoreAndContinueRestartsTheClock) {
    TestLevel level = QuickWin();
    level.limitType = "Time";
    level.limit = 2;
    level.goals = R"([{"$type": "ReachScoreGoal", "score": 100000}])";
    GameScene& scene = env.Play(level);
    // The clock starts once the goals popup has gone, half a second after play starts.
    env.Run(2.5);
    EXPECT_TRUE(scene.gameFinished());
    env.Frames(3);
    ASSERT_NE(OpenPopupOf<RecordingNoMovesPopup>(env.world()), nullptr);
    OpenPopupOf<RecordingNoMovesPopup>(env.world())->Close();
    scene.Continue();
    EXPECT_EQ(scene.currentLimit(), 14);  // 15 extra seconds, the first taken at once
    env.Run(3.0);
    EXPECT_EQ(scene.currentLimit(), 11);
}

TEST_F(BoardEndTest, ReplayAfterALossLaysTheLevelOutAgain) {
    TestLevel level = QuickWin();
    level.limit = 1;
    level.goals = R"([{"$type": "ReachScoreGoal", "score": 100000}])";
    GameScene& scene = env.Play(level);
    const auto firstLayout = scene.Rules()->GetBoard();
    env.TapCell(0, 0);
    env.Run(1.6);
    ASSERT_TRUE(scene.gameFinished());
    OpenPopupOf<RecordingNoMovesPopup>(env.world())->Close();
    scene.ResetLevelData();
    EXPECT_FALSE(scene.gameFinished());
    EXPECT_FALSE(scene.gameStarted());
    EXPECT_EQ(scene.gameState().score, 0);
    EXPECT_EQ(scene.gameUi()->scoreText->text(), "0");
    EXPECT_TRUE(scene.Rules()->GetBoard() == firstLayout);
    EXPECT_TRUE(MirrorsTheRules(scene));
    // The goals popup again, then the limit starts over.
    env.Frames(3);
    EXPECT_EQ(scene.OpenPopupCount(), 1u);
    env.Run(2.6, BoardEnv::kCoarseStep);
    EXPECT_TRUE(scene.gameStarted());
    EXPECT_EQ(scene.currentLimit(), 1);
}

TEST_F(BoardEndTest, LeftoverMovesBecomeBoostersThatAllGoOffBeforeTheWin) {
    TestLevel level = QuickWin();
    level.board = "R R G B / G B B G / R G G B / B G B R";
    level.limit = 12;
    level.awardBoosters = true;
    GameScene& scene = env.Play(level);
    env.TapCell(0, 0);
    env.Run(0.7);
    EXPECT_TRUE(scene.gameFinished());
    const int tapScore = scene.gameState().score;
    // 1 s, the award notice for 1.5 s, then one booster every 0.25 s for at most five moves.
    env.Run(1.0 + 1.5 + 0.1);
    EXPECT_TRUE(scene.currentlyAwardingBoosters());
    // A dynamite's blast takes the boosters beside it, so count the most that stood at once.
    auto boostersOnBoard = [&scene] {
        int count = 0;
        for (const auto& piece : scene.tileEntities()) count += piece != nullptr && piece->Info().IsBooster();
        return count;
    };
    int most = 0;
    for (int frame = 0; frame < 80; ++frame) {
        env.Frame();
        most = std::max(most, boostersOnBoard());
    }
    EXPECT_EQ(most, 5);
    EXPECT_EQ(scene.currentLimit(), 0);
    EXPECT_EQ(OpenPopupOf<RecordingWinPopup>(env.world()), nullptr);
    // They go off one by one, the win popup right after the last.
    env.Run(8.0, BoardEnv::kCoarseStep);
    auto* win = OpenPopupOf<RecordingWinPopup>(env.world());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(boostersOnBoard(), 0);
    EXPECT_GT(win->score, tapScore);
    EXPECT_EQ(win->score, scene.gameState().score);
    EXPECT_EQ(win->moves, 12);
    EXPECT_TRUE(MirrorsTheRules(scene));
}

}  // namespace
}  // namespace glintfall::testing
