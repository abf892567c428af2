/*
 * Plays autopilot scripts on a real board scene, with hooks that read preferences, find screen
 * rectangles and inject taps. A test opens a level, loads a script with LoadText, and RunScript
 * then runs frames until it finishes, fails, asks to quit or runs out of time. The remaining tests
 * cover the launch option that picks a level and a whole win of level 1.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app/autopilot.h"
#include "engine/app/launch_options.h"
#include "engine/ui/rect_transform.h"
#include "game/board_scene_env.h"
#include "game/scenes/board_autopilot.h"
#include "core/tutorial_hooks.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_story_popup.h"

namespace glintfall::testing {
namespace {

// The engine in env owns the autopilot; the pointer kept here is borrowed and is moved on when a
// test adds another one.
class BoardAutopilotTest : public ::testing::Test {
protected:
    BoardAutopilotTest() {
        autopilot = &env.engine().AddService(std::make_unique<gf::Autopilot>(), gf::FrameOrder::Autopilot);
        gf::Autopilot::Hooks hooks;
        gf::Preferences* prefs = &env.prefs();
        // A missing key gives nullopt, not "0", so a script can tell unset from zero. Values are
        // read as integers, so text preferences are not served by this hook.
        hooks.pref = [prefs](const std::string& key) -> std::optional<std::string> {
            if (!prefs->HasKey(key)) return std::nullopt;
            return std::to_string(prefs->GetInt(key));
        };
        hooks.screenRect = [](gf::GameObject& o) -> std::optional<gf::Rect> {
            return gf::EnsureRectTransform(o).ScreenRect();
        };
        // Press and release go in together at one point, with no frame between them.
        hooks.tap = [this](gf::Vec2 p) {
            env.input().InjectPointerDown(p);
            env.input().InjectPointerUp(p);
        };
        autopilot->SetHooks(std::move(hooks));
        RegisterBoardAutopilot(*autopilot);
    }

    // Frames until the script is done or has failed (or the time is up).
    void RunScript(double seconds = 40.0) {
        // The limit counts game time, not real time. Running out of it is not reported here, so
        // callers check Finished, Failed or the result themselves.
        const int64_t until = env.engine().time().GameTicks() + gf::SecondsToTicks(seconds);
        // "quit" waits for the application to stop; a quit asked for before this run does not count.
        const bool quitBefore = env.engine().QuitRequested();
        while (!autopilot->Finished() && (quitBefore || !env.engine().QuitRequested()) &&
               env.engine().time().GameTicks() < until) {
            env.Frame(BoardEnv::kCoarseStep);
        }
    }

    BoardEnv env;
    gf::Autopilot* autopilot = nullptr;
};

TEST_F(BoardAutopilotTest, TapCellWaitsForTheBoardThenTaps) {
    TestLevel level;
    // Tapping 0 0 clears the R R pair in the top row. Nothing below it moves, so 1 1 still holds a
    // B of the B B pair, whatever colours drop in.
    level.board = "R R G / G B B / R G G";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    GameScene& scene = env.Open(level);
    std::string error;
    // The second tap waits for the first move's falls; both are moves.
    ASSERT_TRUE(autopilot->LoadText("tap-cell 0 0\ntap-cell 1 1\n", &error)) << error;
    RunScript();
    EXPECT_FALSE(autopilot->Failed()) << autopilot->FailureMessage();
    EXPECT_TRUE(autopilot->Finished());
    // Both taps have cost a move; a second tap sent too early would have left 19.
    EXPECT_EQ(scene.currentLimit(), 18);
}

TEST_F(BoardAutopilotTest, TapCellFailures) {
    struct Case {
        const char* script;
        bool popupStaysOpen;
        const char* message;
    };
    // Columns run from 0 to 2 here, so 3 is the first one outside. A missing number and a word in
    // place of a number give the same message.
    const Case cases[] = {
        {"tap-cell 3 0", false, "no cell 3 0 on a 3x3 board"},
        {"tap-cell 0", false, "expected a column and a row"},
        {"tap-cell one 1", false, "expected a column and a row"},
        {"tap-cell 0 0", true, "the board did not become ready to take a tap"},
    };
    env.prefabs().Register("Popups/StaysOpen", gf::Prefab{"StaysOpen", [](gf::GameObject& root) {
                                                    gf::EnsureRectTransform(root);
                                                    root.AddComponent<Popup>();
                                                }});
    // Replaces the fixture's autopilot with one that waits less for the board: its 3.0 must stay
    // under the 6.0 given to RunScript, or the last case would run out of time before it failed.
    // It gets no hooks, since no case should reach the point of tapping.
    autopilot = &env.engine().AddService(std::make_unique<gf::Autopilot>(), gf::FrameOrder::Autopilot);
    RegisterBoardAutopilot(*autopilot, 3.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TestLevel level;
        level.board = "R R G / G B B / R G G";
        GameScene& scene = env.Open(level);
        // Nothing closes this popup, so the board stays unready for the whole wait.
        if (c.popupStaysOpen) scene.OpenPopup("Popups/StaysOpen");
        std::string error;
        ASSERT_TRUE(autopilot->LoadText(c.script, &error)) << error;
        RunScript(6.0);
        EXPECT_TRUE(autopilot->Failed());
        // Only part of the message is compared, so the autopilot may add text of its own around
        // it.
        EXPECT_NE(autopilot->FailureMessage().find(c.message), std::string::npos) << autopilot->FailureMessage();
        // A failed script stays failed: the next case gets an autopilot of its own.
        autopilot = &env.engine().AddService(std::make_unique<gf::Autopilot>(), gf::FrameOrder::Autopilot);
        RegisterBoardAutopilot(*autopilot, 3.0);
    }
}

TEST_F(BoardAutopilotTest, LevelOption) {
    struct Case {
        const char* value;
        bool ok;
        int chosen;
    };
    // Only whole numbers from 1 up are accepted. The chosen column is read just for the accepted
    // case.
    const Case cases[] = {{"7", true, 7}, {"0", false, 0}, {"x", false, 0}, {"3.5", false, 0}, {"-2", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        gf::LaunchOptions options;
        options.extra[kLevelOption] = c.value;
        // Passed in and out: an accepted level changes it to "GameScene", a refused one must leave
        // it alone.
        std::string first = "HomeScene";
        std::string error;
        EXPECT_EQ(ApplyBoardLaunchOptions(env.engine(), options, first, &error), c.ok);
        if (c.ok) {
            EXPECT_EQ(first, "GameScene");
            // Stops the test here, because the next line dereferences the manager.
            ASSERT_NE(GlintfallManager::instance.Get(), nullptr);
            EXPECT_EQ(GlintfallManager::instance->lastSelectedLevel, c.chosen);
        } else {
            EXPECT_EQ(first, "HomeScene");
            EXPECT_NE(error.find(c.value), std::string::npos);
        }
    }
    // Without the option nothing changes.
    std::string first = "HomeScene";
    EXPECT_TRUE(ApplyBoardLaunchOptions(env.engine(), gf::LaunchOptions{}, first, nullptr));
    EXPECT_EQ(first, "HomeScene");
}

// The script the game runs headless with "--level 1 --seed 1", played here on the same engine with
// the shipped level, configuration and seed.
TEST_F(BoardAutopilotTest, TheLevelOneScriptWins) {
    const std::string path = std::string(GLINTFALL_SOURCE_ASSETS) + "/../tests/scripts/level1_win.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    gf::AssetLocator::SetRoot(GLINTFALL_SOURCE_ASSETS);
    // Seeded before the scene loads: the script's taps fit the blocks this seed deals, and a
    // different sequence would put other colours under them.
    gf::Random::Default().Seed(1);
    gf::LaunchOptions options;
    options.extra[kLevelOption] = "1";
    std::string first;
    ASSERT_TRUE(ApplyBoardLaunchOptions(env.engine(), options, first, nullptr));
    std::string error;
    ASSERT_TRUE(autopilot->LoadText(text.str(), &error)) << error;
    // The game's level 1 starts with the tutorial, which the script skips.
    TutorialHooks::InstallFactory([](ITutorialBoard& board) -> TutorialHooks* { return &TutorialController::Attach(board); });
    // The tutorial factory and its story popup are both in place before the scene loads, as the
    // board meets the tutorial at its start.
    env.prefabs().Register(IStoryDialog::kPath, TutorialStoryPopup::Template());
    ASSERT_TRUE(env.world().LoadSceneNow(first));
    RunScript(60.0);
    // The factory is static and would outlast this test, giving later boards a tutorial too, so it
    // is cleared before the checks.
    TutorialHooks::InstallFactory({});
    EXPECT_FALSE(autopilot->Failed()) << autopilot->FailureMessage();
    // The script ends by asking to quit, which is also what ends RunScript before its 60 s.
    EXPECT_TRUE(env.engine().QuitRequested());
    // Winning level 1 unlocks level 2. The stars have only a lower bound, so a better score does
    // not break the test.
    EXPECT_EQ(env.prefs().GetInt("next_level"), 2);
    EXPECT_GE(env.prefs().GetInt("level_stars_1"), 1);
}

}  // namespace
}  // namespace glintfall::testing
