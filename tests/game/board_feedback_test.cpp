// What the board shows around a move: pieces flying to their goal, a booster forming, callouts,
// the blast's freeze and shake (and "reduce motion"), the lone tap's wobble, booster mode's way
// out, and pieces kept inside the board.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/module.h"
#include "core/prefs.h"
#include "home/shell_popups.h"
#include "economy/economy_module.h"
#include "game/game_module.h"
#include "services/services_module.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/common/tile_entity.h"
#include "game/scenes/board_feedback.h"
#include "game/ui/booster_button_view.h"
#include "board_scene_env.h"

namespace glintfall::testing {
namespace {

// Plays small hand-written boards through a shared BoardEnv and checks what shows around a move. A
// test describes a level, starts it with Play, acts with taps, keys or direct scene calls, then
// advances frames to catch an effect midway and runs on to see it end. Effects on the canvas are
// found by object name, pieces gathering on the board by their sprites' names, and the rest is
// read from the scene, the camera and the time scale.
int CountNamed(gf::GameObject& root, const std::string& name) {
    int count = root.Name() == name && root.ActiveInHierarchy() ? 1 : 0;
    for (size_t i = 0; i < root.ChildCount(); ++i) count += CountNamed(root.Child(i), name);
    return count;
}

// Looks at sprite renderers across the world rather than under one root, so it finds board pieces
// that are not children of the canvas. Unlike CountNamed, it does not test for active objects
// itself.
int CountInWorld(BoardEnv& env, const std::string& name) {
    int count = 0;
    for (gf::SpriteRenderer* sprite : env.world().FindObjectsOfType<gf::SpriteRenderer>()) {
        count += sprite->gameObject().Name() == name ? 1 : 0;
    }
    return count;
}

class BoardFeedbackTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so preferences and levels do not carry over
    // between tests. Loops inside one test do share this environment.
    BoardEnv env;
};

TEST_F(BoardFeedbackTest, CollectedPiecesFlyToTheirGoalAndLand) {
    TestLevel level;
    level.board = "R R G / G B B / B G R";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    // The tap collects two of the ten, so the goal stays open and the board still takes the second
    // tap.
    level.goals = R"([{"$type": "CollectBlockGoal", "blockType": "Block1", "amount": 10}])";
    GameScene& scene = env.Play(level);
    env.TapCell(0, 0);
    env.Frame();
    gf::GameObject& canvas = scene.canvas->gameObject();
    // Two red pieces, each with its trail; the blue group counts for nothing.
    EXPECT_EQ(CountNamed(canvas, "GoalFlyer"), 2);
    EXPECT_GT(CountNamed(canvas, "GoalFlyerTrail"), 0);
    env.Run(1.0);
    EXPECT_EQ(CountNamed(canvas, "GoalFlyer"), 0);
    EXPECT_EQ(CountNamed(canvas, "GoalFlyerTrail"), 0);

    env.Settle();
    // The reds were both in the top row, so only cells 0 and 1 were refilled and the blue pair in
    // the middle row has not moved.
    env.TapCell(1, 1);  // blue: no goal, nothing flies
    env.Frame();
    EXPECT_EQ(CountNamed(canvas, "GoalFlyer"), 0);
}

TEST_F(BoardFeedbackTest, AGroupOfBoosterSizeGathersIntoTheBoosterItLeaves) {
    TestLevel level;
    level.board = "R R R R R / G B G B G";
    // Red is left out of the colours, so refills cannot add to the red group under test.
    level.colors = R"(["ColorBlock2", "ColorBlock3"])";
    GameScene& scene = env.Play(level);
    env.TapCell(2, 0);
    env.Frame();
    // The other four pieces slide into the tapped cell; the bomb grows there once they have.
    EXPECT_EQ(CountInWorld(env, "Gathering"), 4);
    // Cells are numbered x + y * width, so the tapped cell is 2 + 0 * 5 = 2.
    TileEntity* booster = scene.PieceAt(2);
    ASSERT_NE(booster, nullptr);
    EXPECT_TRUE(booster->Info().IsBooster());
    // The booster is already in the cell one frame after the tap, but still small. The same object
    // must reach full scale below, so it may not be swapped for another while it grows.
    EXPECT_LT(booster->transform().LocalScale().x, 0.5f);
    env.Run(0.8);
    EXPECT_EQ(CountInWorld(env, "Gathering"), 0);
    EXPECT_FLOAT_EQ(booster->transform().LocalScale().x, 1.0f);
}

TEST_F(BoardFeedbackTest, BigGroupsAreCalledOutByTheirSize) {
    struct Case {
        const char* board;
        const char* callout;  // the key, shown as itself: the test translations lack it
    };
    // The red groups hold 2, 6, 9 and 12 blocks. The cases sample one size for each outcome; they
    // do not pin down where one callout gives way to the next.
    const Case cases[] = {
        {"R R G B / G B G B", ""},
        {"R R R G / R R R B", "GreatK"},
        {"R R R R / R R R R / R G B G", "SuperbK"},
        {"R R R R / R R R R / R R R R", "IncredibleK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        TestLevel level;
        level.board = c.board;
        level.colors = R"(["ColorBlock2", "ColorBlock3"])";
        GameScene& scene = env.Play(level);
        env.TapCell(0, 0);
        env.Frame();
        gf::GameObject* callout = scene.canvas->gameObject().FindChild("Callout");
        if (std::string(c.callout).empty()) {
            EXPECT_EQ(callout, nullptr);
            // A pair has no callout, so there is no text to read and no disappearance to wait for.
            continue;
        }
        ASSERT_NE(callout, nullptr);
        EXPECT_EQ(callout->GetComponent<gf::Text>()->text(), c.callout);
        env.Run(1.5);
        EXPECT_EQ(scene.canvas->gameObject().FindChild("Callout"), nullptr);
    }
}

TEST_F(BoardFeedbackTest, ACombinedBlastFreezesAndShakesUnlessMotionIsReduced) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        env.prefs().SetInt(BoardFeedback::kReduceMotionKey, reduced ? 1 : 0);
        TestLevel level;
        level.board = "D D G / G B G / B G B";
        level.colors = R"(["ColorBlock2", "ColorBlock3"])";
        GameScene& scene = env.Play(level);
        // Read after Play, once this level's camera is in place, and before the tap can move it.
        const gf::Vec2 rest = gf::Camera::Main()->transform().Position();
        env.TapCell(0, 0);
        env.Frame();
        // Compares two truths: time must be slowed with full motion and must not be slowed with
        // reduced motion.
        EXPECT_EQ(gf::Time().TimeScale() < 1.0f, !reduced);
        // Keeps the largest offset on either axis over 12 frames, because a single frame could
        // catch the shake as it passes through the rest position.
        float moved = 0.0f;
        for (int i = 0; i < 12; ++i) {
            env.Frame();
            const gf::Vec2 at = gf::Camera::Main()->transform().Position();
            moved = std::max(moved, std::max(std::abs(at.x - rest.x), std::abs(at.y - rest.y)));
        }
        // Visible: a good part of a cell, not a tremble.
        if (reduced) {
            EXPECT_FLOAT_EQ(moved, 0.0f);
        } else {
            EXPECT_GT(moved, 0.1f);
        }
        // Both effects must undo themselves completely: a leftover time scale would slow play, and
        // a leftover offset would leave the board off centre.
        env.Run(1.0);
        EXPECT_FLOAT_EQ(gf::Time().TimeScale(), 1.0f);
        const gf::Vec2 after = gf::Camera::Main()->transform().Position();
        EXPECT_FLOAT_EQ(after.x, rest.x);
        EXPECT_FLOAT_EQ(after.y, rest.y);
        (void)scene;
    }
}

TEST_F(BoardFeedbackTest, ALoneTapWobblesTheBlockAndCostsNothing) {
    TestLevel level;
    // A checkerboard: no block has a neighbour of its own colour, so the tapped one is a group of
    // one.
    level.board = "R G R / G R G";
    level.colors = R"(["ColorBlock1", "ColorBlock2"])";
    GameScene& scene = env.Play(level);
    const int limit = scene.currentLimit();
    TileEntity* piece = scene.PieceAt(0);
    env.TapCell(0, 0);
    float turned = 0.0f;
    for (int i = 0; i < 8; ++i) {
        env.Frame();
        // The absolute value counts a swing to either side.
        turned = std::max(turned, std::abs(piece->transform().LocalRotation()));
    }
    EXPECT_GT(turned, 2.0f);
    env.Run(0.6);
    EXPECT_FLOAT_EQ(piece->transform().LocalRotation(), 0.0f);
    EXPECT_EQ(scene.currentLimit(), limit);
    // Compares the object itself, not its colour, so a block cleared and refilled in the same
    // colour would fail.
    EXPECT_EQ(scene.tileEntities()[0], piece);
}

TEST_F(BoardFeedbackTest, EscLeavesBoosterModeAndThePauseLeavesTheOverlayOnTop) {
    // The settings popup must be registered before the button is pressed, or there is nothing to
    // open.
    RegisterShellPopups(env.prefabs());
    ASSERT_TRUE(InstallModules(env.engine(), {ServicesModule(), EconomyModule(), GameModule()}));
    env.prefs().SetInt("num_boosters_2", 1);
    TestLevel level;
    GameScene& scene = env.Play(level);
    scene.EnableBoosterMode(scene.Boosters().BoosterButton(2));
    ASSERT_TRUE(scene.boosterMode());
    // Escape can also open the settings popup. In booster mode it must only end the mode, hence no
    // popup and the one booster still in stock.
    env.input().InjectKey("Escape");
    env.Frames(2);
    EXPECT_FALSE(scene.boosterMode());
    EXPECT_EQ(scene.OpenPopupCount(), 0);
    EXPECT_EQ(env.prefs().GetInt("num_boosters_2"), 1);

    // Pausing and going on puts the settings button back under the overlay and its hint. The pause
    // also holds the "reduce motion" switch.
    scene.OnSettingsButtonPressed();
    env.Run(0.8);
    ASSERT_EQ(scene.OpenPopupCount(), 1);
    gf::GameObject* motion = env.world().FindAny("Canvas/InGameSettingsPopup/MotionButtonPanel/MotionButton");
    ASSERT_NE(motion, nullptr);
    EXPECT_FALSE(BoardFeedback::ReduceMotion());
    env.Tap(*motion);
    env.Run(0.3);
    EXPECT_TRUE(BoardFeedback::ReduceMotion());
    // With the popup open, the same button closes it.
    scene.OnSettingsButtonPressed();
    env.Run(0.8);
    gf::GameObject* button = env.world().FindAny("BackgroundCanvas/SettingsButton");
    gf::GameObject* overlay = env.world().FindAny("BackgroundCanvas/BoosterOverlay");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(overlay, nullptr);
    // Siblings are drawn in index order, so the lower index lies underneath.
    EXPECT_LT(button->SiblingIndex(), overlay->SiblingIndex());
}

TEST_F(BoardFeedbackTest, PiecesAreDrawnOnlyInsideTheBoard) {
    TestLevel level;
    level.board = "R R G / G B B / B G R";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    GameScene& scene = env.Play(level);
    env.TapCell(0, 0);
    // Short enough that the refills exist but have not yet entered the board.
    env.Run(0.15);  // the refills have started to fall in
    const gf::Rect clip = scene.tileEntities()[0]->Sprite()->worldClip;
    for (int idx = 0; idx < static_cast<int>(scene.tileEntities().size()); ++idx) {
        SCOPED_TRACE(idx);
        TileEntity* piece = scene.PieceAt(idx);
        ASSERT_NE(piece, nullptr);
        const gf::SpriteRenderer* sprite = piece->Sprite();
        ASSERT_TRUE(sprite->clipToWorldRect);
        // The same clip for all, holding every cell; a refill still above the board is outside it.
        EXPECT_TRUE(sprite->worldClip == clip);
        EXPECT_TRUE(clip.Contains(scene.CellPosition(idx)));
        // The tap cleared cells 0 and 1, so these two hold the refills; the other pieces never
        // moved.
        if (idx < 2) {
            EXPECT_GT(piece->transform().Position().y, clip.y + clip.h) << "still falling in, hidden";
        }
    }
    // The clip's top edge lies less than one block height above the centre of the top row, so it
    // cannot reach up to uncover a waiting refill.
    EXPECT_LT(clip.y + clip.h, scene.CellPosition(0).y + scene.Pieces().BlockHeight());
}

}  // namespace
}  // namespace glintfall::testing
