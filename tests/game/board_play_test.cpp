#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "game/board_scene_env.h"
#include "game/common/block.h"
#include "game/ui/booster_button_view.h"
#include "game/ui/game_ui.h"
#include "game/ui/regen_level_popup.h"
#include "game/ui/score_text.h"

namespace glintfall::testing {
namespace {

constexpr const char* kTimerKey = "tutorialBlockTimerkeyx";
constexpr const char* kBlockTutorialKey = "tutorialBlockBlockskeyxx";

std::vector<PieceInfo> Pieces(GameScene& scene) {
    std::vector<PieceInfo> pieces;
    for (const auto& piece : scene.tileEntities()) pieces.push_back(piece ? piece->Info() : PieceInfo{});
    return pieces;
}

const gf::Animator* AnimatorOf(const TileEntity* piece) {
    return piece != nullptr ? piece->gameObject().GetComponent<gf::Animator>() : nullptr;
}

class BoardPlayTest : public ::testing::Test {
protected:
    BoardEnv env;
};

TEST_F(BoardPlayTest, ATapClearsTheGroupScoresAndRefills) {
    TestLevel level;
    level.board = "R R G / G B B / R G G";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    GameScene& scene = env.Play(level);
    env.TapCell(0, 0);
    // The group is gone at once; the move and the score show on the top bar.
    EXPECT_EQ(scene.tileEntities()[0], nullptr);
    EXPECT_EQ(scene.tileEntities()[1], nullptr);
    EXPECT_EQ(scene.currentLimit(), 19);
    EXPECT_EQ(scene.gameState().score, 40);
    EXPECT_EQ(scene.gameUi()->scoreText->text(), "40");
    EXPECT_EQ(scene.gameUi()->limitText->text(), "19");
    bool floating = false;
    for (ScoreText* text : env.world().FindObjectsOfType<ScoreText>()) floating |= text->text->text() == "+40";
    EXPECT_TRUE(floating);
    env.Settle();
    EXPECT_TRUE(MirrorsTheRules(scene));
    for (const auto& piece : scene.tileEntities()) EXPECT_NE(piece, nullptr);
}

TEST_F(BoardPlayTest, PiecesFallWithEasingAndLand) {
    TestLevel level;
    level.board = "G B / R B / R G";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    GameScene& scene = env.Play(level);
    TileEntity* falling = scene.PieceAt(0);  // the G above the R R group
    const gf::Vec2 from = falling->transform().Position();
    env.TapCell(0, 1);
    const gf::Vec2 to = scene.CellPosition(4);
    EXPECT_EQ(scene.tileEntities()[0], falling);  // it only moves when the gravity routine runs
    env.Run(0.1 + scene.Pieces().FallSpeed() * 0.5);
    EXPECT_EQ(scene.tileEntities()[4], falling);
    const float y = falling->transform().Position().y;
    EXPECT_LT(y, from.y);
    EXPECT_GT(y, to.y);
    // Ease-in: less than half the way at half the time.
    EXPECT_LT(from.y - y, (from.y - to.y) * 0.5f);
    env.Run(scene.Pieces().FallSpeed() * 0.5 + 0.02);
    EXPECT_FLOAT_EQ(falling->transform().Position().y, to.y);
    EXPECT_EQ(AnimatorOf(falling)->CurrentState(), "Falling");
    // The new pieces came from above the board, stacked in the order of their cells.
    TileEntity* refilled = scene.PieceAt(0);
    ASSERT_NE(refilled, nullptr);
    env.Settle();
    EXPECT_TRUE(MirrorsTheRules(scene));
}

TEST_F(BoardPlayTest, TapsThatDoNothing) {
    struct Case {
        const char* name;
        std::string board;
        int x, y;
        bool popupOpen;
        bool beforePlay;
    };
    const Case cases[] = {
        {"a popup is open", "R R / G B", 0, 0, true, false},
        {"ice over the cell", "R~ R / G B", 0, 0, false, false},
        {"a lone block", "R G / G R", 0, 0, false, false},
        {"a stone", "S R / R G", 0, 0, false, false},
        {"play has not started", "R R / G B", 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLevel level;
        level.board = c.board;
        GameScene& scene = c.beforePlay ? env.Open(level) : env.Play(level);
        if (c.popupOpen) {
            scene.OpenPopup("Popups/RegenLevelPopup");
            env.Frames(2);
            ASSERT_EQ(scene.OpenPopupCount(), 1u);
        }
        const auto before = Pieces(scene);
        const int limit = scene.currentLimit();
        scene.TapCell(c.x + c.y * scene.level().width);
        env.TapCell(c.x, c.y);
        env.Run(0.8);
        EXPECT_EQ(Pieces(scene), before);
        EXPECT_EQ(scene.currentLimit(), limit);
        EXPECT_EQ(scene.gameState().score, 0);
    }
}

TEST_F(BoardPlayTest, IcedBlocksGoWithTheirGroupAndTheIceScores) {
    TestLevel level;
    level.board = "R R~ / G B";
    level.goals = R"([{"$type": "CollectBlockerGoal", "blockerType": "Ice", "amount": 5}])";
    GameScene& scene = env.Play(level);
    ASSERT_NE(scene.blockers()[1], nullptr);
    env.TapCell(0, 0);
    EXPECT_EQ(scene.blockers()[1], nullptr);
    EXPECT_EQ(scene.gameState().Collected(BlockerType::Ice), 1);
    EXPECT_EQ(scene.gameState().score, 60);  // two blocks and the ice, 20 each
    env.Settle();
    EXPECT_TRUE(MirrorsTheRules(scene));
}

TEST_F(BoardPlayTest, AWrongTapDuringTheBlockTutorialCostsThePenaltyOnce) {
    struct Case {
        const char* name;
        const char* limitType;
        int limit;
        int penalty;
        int expectedAfter;
    };
    // A time level loses the penalty in whole: 4 steps of 0.1 s and the last second as the
    // countdown restarts. A moves level stops at 0.
    const Case cases[] = {{"time", "Time", 60, 5, -5}, {"moves", "Moves", 2, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLevel level;
        level.board = "R R G / B B G / R G B";
        level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
        level.limitType = c.limitType;
        level.limit = c.limit;
        level.penalty = c.penalty;
        GameScene& scene = env.Play(level);
        env.prefs().DeleteKey(kBlockTutorialKey);
        scene.ShowBlockType(BlockType::Block2);
        ASSERT_NE(scene.tutorialBlock(), nullptr);
        const int before = scene.currentLimit();
        const auto pieces = Pieces(scene);
        env.TapCell(0, 0);  // a Block1 while the tutorial asks for Block2
        EXPECT_EQ(AnimatorOf(scene.PieceAt(0))->CurrentState(), "NoMatches");
        EXPECT_TRUE(scene.applyingPenalty());
        env.TapCell(1, 0);  // a second wrong tap while the penalty runs takes nothing more
        env.Run(0.45);
        EXPECT_FALSE(scene.applyingPenalty());
        const int expected = c.expectedAfter < 0 ? before + c.expectedAfter : c.expectedAfter;
        EXPECT_EQ(scene.currentLimit(), expected);
        EXPECT_EQ(Pieces(scene), pieces);
        EXPECT_FALSE(scene.gameFinished());
        // The right kind clears its group and passes the tutorial.
        env.TapCell(2, 0);
        EXPECT_TRUE(env.prefs().HasKey(kBlockTutorialKey));
        env.Settle();
    }
}

TEST_F(BoardPlayTest, APenaltyToZeroMovesEndsTheLevelAtTheNextMove) {
    TestLevel level;
    level.board = "R R G / B B G / R G B";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    level.limit = 2;
    level.penalty = 3;
    RegisterRecordingPopup<RecordingNoMovesPopup>(env, "Popups/NoMovesOrTimePopup");
    GameScene& scene = env.Play(level);
    env.prefs().DeleteKey(kBlockTutorialKey);
    scene.ShowBlockType(BlockType::Block2);
    env.TapCell(0, 0);
    env.Run(1.5);
    EXPECT_EQ(scene.currentLimit(), 0);
    EXPECT_FALSE(scene.gameFinished());
    EXPECT_EQ(OpenPopupOf<RecordingNoMovesPopup>(env.world()), nullptr);
    env.TapCell(2, 0);
    env.Run(0.6 + 0.8);
    EXPECT_TRUE(scene.gameFinished());
    EXPECT_NE(OpenPopupOf<RecordingNoMovesPopup>(env.world()), nullptr);
}

TEST_F(BoardPlayTest, TheCountdownStandsStillWhileTheTimerKeyIsAbsent) {
    TestLevel level;
    level.limitType = "Time";
    level.limit = 30;
    GameScene& scene = env.Play(level);
    const int running = scene.currentLimit();
    EXPECT_LT(running, 30);
    env.prefs().DeleteKey(kTimerKey);
    env.Run(3.0);
    EXPECT_EQ(scene.currentLimit(), running);
    env.prefs().SetInt(kTimerKey, 1);
    env.Run(2.0);
    EXPECT_EQ(scene.currentLimit(), running - 2);
}

TEST_F(BoardPlayTest, TheLimitTextPulsesRedWhenLow) {
    struct Case {
        const char* limitType;
        int limit;
        const char* text;
        bool red;
    };
    // A time level shows minutes and seconds, one second gone as soon as the countdown starts.
    const Case cases[] = {
        {"Moves", 6, "6", false}, {"Moves", 5, "5", true}, {"Time", 90, "01:29", false}, {"Time", 6, "00:05", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        TestLevel level;
        level.limitType = c.limitType;
        level.limit = c.limit;
        GameScene& scene = env.Open(level);
        env.Run(2.45 + 0.5);  // the goals popup closes, play starts; the clock once the popup has gone
        gf::Text& text = *scene.gameUi()->limitText;
        EXPECT_EQ(text.text(), c.text);
        EXPECT_EQ(text.color == scene.Hud().currentTextColor(), !c.red);
        if (!c.red) {
            EXPECT_FLOAT_EQ(text.gameObject().transform().LocalScale().x, 0.5f);
        }
    }
}

TEST_F(BoardPlayTest, TheSettingsButtonStopsTheClockWhileItsPopupIsOpen) {
    TestLevel level;
    level.limitType = "Time";
    level.limit = 60;
    GameScene& scene = env.Play(level);
    // Without a settings popup to open the clock must keep running.
    scene.OnSettingsButtonPressed();
    env.Run(2.0);
    EXPECT_TRUE(env.prefs().HasKey(kTimerKey));

    env.prefabs().Register("Popups/InGameSettingsPopup", gf::Prefab{"Settings", [](gf::GameObject& root) {
                                                              gf::EnsureRectTransform(root);
                                                              root.AddComponent<Popup>();
                                                          }});
    env.input().InjectKey("Escape");
    env.Frames(3);
    EXPECT_EQ(scene.OpenPopupCount(), 1u);
    EXPECT_FALSE(env.prefs().HasKey(kTimerKey));
    const int frozen = scene.currentLimit();
    env.Run(2.0);
    EXPECT_EQ(scene.currentLimit(), frozen);
    env.input().InjectKey("Escape");  // again: the popup closes and the clock runs
    env.Frame();
    EXPECT_EQ(scene.OpenPopupCount(), 0u);
    EXPECT_TRUE(env.prefs().HasKey(kTimerKey));
    env.Run(2.0);
    EXPECT_LT(scene.currentLimit(), frozen);
}

TEST_F(BoardPlayTest, EscapeLeavesOtherPopupsAlone) {
    TestLevel level;
    GameScene& scene = env.Play(level);
    scene.OpenPopup("Popups/RegenLevelPopup");
    env.Frames(2);
    ASSERT_EQ(scene.OpenPopupCount(), 1u);
    env.input().InjectKey("Escape");
    env.Frames(2);
    EXPECT_EQ(scene.OpenPopupCount(), 1u);
    EXPECT_TRUE(env.prefs().HasKey(kTimerKey));
}

TEST_F(BoardPlayTest, PlacingABoosterUsesTheStockNotAMove) {
    env.prefs().SetInt("num_boosters_2", 1);
    TestLevel level;
    level.board = "R G B / G B R / B R G";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    GameScene& scene = env.Play(level);
    scene.OnBoosterButtonPressed(2);
    EXPECT_TRUE(scene.boosterMode());
    env.Run(0.5);
    env.TapCell(1, 1);
    EXPECT_FALSE(scene.boosterMode());
    ASSERT_NE(scene.tileEntities()[4], nullptr);
    EXPECT_TRUE(scene.tileEntities()[4]->Info().IsBooster(BoosterType::Dynamite));
    EXPECT_EQ(env.prefs().GetInt("num_boosters_2"), 0);
    auto* button = dynamic_cast<BoosterButtonView*>(scene.Boosters().BoosterButton(2));
    EXPECT_FALSE(button->amountGroup->ActiveSelf());
    EXPECT_TRUE(button->moreGroup->ActiveSelf());
    EXPECT_EQ(scene.currentLimit(), 20);
    EXPECT_TRUE(MirrorsTheRules(scene));
    // Firing it is a move.
    env.Run(0.5);
    env.TapCell(1, 1);
    EXPECT_EQ(scene.currentLimit(), 19);
    EXPECT_GT(scene.gameState().score, 0);
    env.Settle();
    EXPECT_TRUE(MirrorsTheRules(scene));
}

TEST_F(BoardPlayTest, BoosterModeSkipsIceAndBoostersAndEndsOnEmptySpace) {
    env.prefs().SetInt("num_boosters_0", 2);
    TestLevel level;
    level.board = "R~ V G / G B R / B R G";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    GameScene& scene = env.Play(level);
    scene.OnBoosterButtonPressed(0);
    env.Run(0.5);
    env.TapCell(0, 0);  // ice
    env.TapCell(1, 0);  // a booster
    EXPECT_TRUE(scene.boosterMode());
    EXPECT_TRUE(scene.tileEntities()[0]->Info().IsBlock(BlockType::Block1));
    // Beside the board: nothing there, booster mode ends and the booster is kept.
    env.Tap(gf::Camera::Main()->WorldToScreenPoint(scene.CellPosition(2) + gf::Vec2{2.5f, 0.0f}));
    EXPECT_FALSE(scene.boosterMode());
    EXPECT_EQ(env.prefs().GetInt("num_boosters_0"), 2);
    EXPECT_EQ(scene.currentLimit(), 20);
}

TEST_F(BoardPlayTest, ABoosterButtonWithoutStockOpensTheShop) {
    struct RecordingShop : Popup, IBuyBoostersPopup {
        IBoosterButton* button = nullptr;
        void SetBooster(IBoosterButton* b) override { button = b; }
    };
    RegisterRecordingPopup<RecordingShop>(env, "Popups/BuyBoostersPopup");
    // A negative count from a damaged or edited store is no stock either, not an endless one.
    for (int stock : {0, -3}) {
        SCOPED_TRACE(stock);
        env.prefs().SetInt("num_boosters_3", stock);
        TestLevel level;
        GameScene& scene = env.Play(level);
        scene.OnBoosterButtonPressed(3);
        env.Frames(3);
        EXPECT_FALSE(scene.boosterMode());
        auto* shop = OpenPopupOf<RecordingShop>(env.world());
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->button, scene.Boosters().BoosterButton(3));
    }
}

TEST_F(BoardPlayTest, BlastsLeaveHolesAndCollectables) {
    TestLevel level;
    level.board = "R G B G / _ H * R / B R G B";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    level.goals = R"([{"$type": "CollectBlockGoal", "blockType": "Collectable", "amount": 3}])";
    GameScene& scene = env.Play(level);
    env.TapCell(1, 1);
    EXPECT_TRUE(scene.tileEntities()[4]->Info().IsBlock(BlockType::Empty));
    EXPECT_TRUE(scene.tileEntities()[6]->Info().IsBlock(BlockType::Collectable));
    EXPECT_EQ(scene.tileEntities()[5], nullptr);
    EXPECT_EQ(scene.tileEntities()[7], nullptr);
    EXPECT_EQ(scene.currentLimit(), 19);
    env.Settle();
    EXPECT_TRUE(MirrorsTheRules(scene));
}

TEST_F(BoardPlayTest, ACollectableAtTheBottomIsCollectedAndRefilled) {
    TestLevel level;
    level.board = "R G / R G / B *";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    level.goals = R"([{"$type": "CollectBlockGoal", "blockType": "Collectable", "amount": 2}])";
    GameScene& scene = env.Play(level);
    env.TapCell(0, 0);
    env.Settle();
    EXPECT_EQ(scene.gameState().Collected(BlockType::Collectable), 1);
    EXPECT_EQ(scene.gameState().score, 40 + 100);
    EXPECT_EQ(scene.currentLimit(), 19);  // collecting is not a move
    EXPECT_TRUE(MirrorsTheRules(scene));
    EXPECT_NE(scene.tileEntities()[5], nullptr);
}

TEST_F(BoardPlayTest, AnIdleBoardShowsAHintUntilTheNextPress) {
    TestLevel level;
    level.board = "R R G / B G B / G B R";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    GameScene& scene = env.Play(level);
    env.Run(GameScene::timeBetweenMatchSuggestions - scene.Hints().accTime() - 0.2);
    EXPECT_FALSE(scene.Hints().suggestedMatch());
    env.Run(0.3);
    ASSERT_TRUE(scene.Hints().suggestedMatch());
    ASSERT_EQ(scene.suggestedMatchBlocks().size(), 2u);  // the only group: R R
    EXPECT_EQ(scene.suggestedMatchBlocks()[0]->Info().blockType, BlockType::Block1);
    EXPECT_EQ(AnimatorOf(scene.suggestedMatchBlocks()[0].Get())->CurrentState(), "SuggestedMatch");
    TileEntity* hinted = scene.suggestedMatchBlocks()[0].Get();
    env.TapCell(1, 1);  // a lone block: nothing happens, but the hint goes
    EXPECT_FALSE(scene.Hints().suggestedMatch());
    EXPECT_EQ(AnimatorOf(hinted)->CurrentState(), "Reset");
}

TEST_F(BoardPlayTest, ABoardWithoutGroupsIsRegenerated) {
    TestLevel level;
    level.board = "R G B / G B R / S _ *";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    level.goals = R"([{"$type": "CollectBlockGoal", "blockType": "Collectable", "amount": 5}])";
    GameScene& scene = env.Play(level);
    // No group to hint at once the idle time is up: the board says so and is regenerated.
    RegenLevelPopup* regenerating = nullptr;
    for (int frame = 0; frame < 400 && regenerating == nullptr; ++frame) {
        env.Frame();
        regenerating = env.world().FindObjectOfType<RegenLevelPopup>();
    }
    ASSERT_NE(regenerating, nullptr);
    env.Frame();
    EXPECT_EQ(scene.OpenPopupCount(), 1u);
    EXPECT_EQ(regenerating->text->text(), "Regenerating level.");
    env.Run(0.4);
    EXPECT_EQ(regenerating->text->text(), "Regenerating level..");
    const auto before = Pieces(scene);
    env.Run(1.65);
    // Colour blocks are new; the stone, the hole and the collectable stay.
    EXPECT_TRUE(MirrorsTheRules(scene));
    const auto after = Pieces(scene);
    EXPECT_EQ(after[6], before[6]);
    EXPECT_EQ(after[7], before[7]);
    EXPECT_EQ(after[8], before[8]);
    env.Run(1.2);
    EXPECT_EQ(scene.OpenPopupCount(), 0u);
}

TEST_F(BoardPlayTest, KeyboardPlay) {
    env.prefs().SetInt("num_boosters_2", 1);
    TestLevel level;
    level.board = "R G B / _ _ R / B R G";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    GameScene& scene = env.Play(level);
    auto press = [&](const char* key) {
        env.input().InjectKey(key);
        env.Frame();
    };
    press("Up");  // the first arrow shows the ring where it is: the middle is a hole, so the first cell
    EXPECT_TRUE(scene.Cursor().highlight()->ActiveSelf());
    EXPECT_EQ(scene.HighlightedCell(), 0);
    press("Left");  // stops at the edge
    EXPECT_EQ(scene.HighlightedCell(), 0);
    press("Down");  // jumps over the hole below
    EXPECT_EQ(scene.HighlightedCell(), 6);
    EXPECT_EQ((scene.Cursor().highlight()->transform().Position() - scene.CellPosition(6)).Length(), 0.0f);
    press("Right");
    press("Up");  // over the hole again
    EXPECT_EQ(scene.HighlightedCell(), 1);
    // 3 presses the dynamite button; Enter places it under the ring.
    press("3");
    env.Run(0.2);
    EXPECT_TRUE(scene.boosterMode());
    press("Return");
    EXPECT_TRUE(scene.tileEntities()[1]->Info().IsBooster(BoosterType::Dynamite));
    EXPECT_EQ(scene.currentLimit(), 20);
    press("Space");  // and fires it
    EXPECT_EQ(scene.currentLimit(), 19);
    env.Settle();
    EXPECT_TRUE(MirrorsTheRules(scene));
}

// Objects the board keeps by cell can be destroyed by something else (a scene change under way, a
// stray script); the board then skips them instead of touching freed memory.
TEST_F(BoardPlayTest, PiecesIceAndButtonsDestroyedBehindTheBoardsBackAreSkipped) {
    gf::LogCapture log;
    env.prefs().SetInt("num_boosters_2", 1);
    TestLevel level;
    level.board = "R R R~ / G B B / R G G";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    GameScene& scene = env.Play(level);
    ASSERT_NE(scene.PieceAt(1), nullptr);
    ASSERT_NE(scene.blockers()[2], nullptr);
    gf::Destroy(scene.PieceAt(1)->gameObject());
    gf::Destroy(*scene.blockers()[2].Get());
    env.Frame();
    EXPECT_EQ(scene.PieceAt(1), nullptr);
    EXPECT_EQ(scene.blockers()[2], nullptr);

    // The group still clears in the rules; the gone piece and ice are passed over.
    env.TapCell(0, 0);
    EXPECT_TRUE(log.Contains("GameScene: no piece to destroy in cell 1"));
    EXPECT_EQ(scene.gameState().score, 80);  // three blocks and the ice, 20 each
    env.Settle();
    EXPECT_TRUE(MirrorsTheRules(scene));

    // A hinted piece goes: the next tap clears the hint without it.
    scene.HighlightRandomMatch();
    ASSERT_FALSE(scene.suggestedMatchBlocks().empty());
    ASSERT_GE(scene.suggestedMatchBlocks().size(), 2u);
    const int tapped = scene.CellOf(scene.suggestedMatchBlocks()[1].Get());
    gf::Destroy(scene.suggestedMatchBlocks()[0]->gameObject());
    env.Frame();
    EXPECT_EQ(scene.suggestedMatchBlocks()[0], nullptr);
    const int before = scene.gameState().score;
    env.TapCell(tapped % 3, tapped / 3);
    EXPECT_GT(scene.gameState().score, before);
    env.Settle();

    // The booster button chosen for placement goes: the next tap leaves booster mode, nothing placed.
    scene.EnableBoosterMode(scene.Boosters().BoosterButton(2));
    ASSERT_TRUE(scene.boosterMode());
    gf::Destroy(scene.Boosters().BoosterButton(2)->ButtonObject());
    env.Frame();
    EXPECT_EQ(scene.Boosters().BoosterButton(2), nullptr);
    env.TapCell(0, 0);
    EXPECT_FALSE(scene.boosterMode());
    EXPECT_EQ(env.prefs().GetInt("num_boosters_2"), 1);
    EXPECT_FALSE(scene.PieceAt(0) != nullptr && scene.PieceAt(0)->Info().IsBooster());
}

}  // namespace
}  // namespace glintfall::testing
