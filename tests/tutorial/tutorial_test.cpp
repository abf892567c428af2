/*
 * Drives the tutorial with injected taps and frames in a headless engine, then checks what is on
 * screen and which preference keys were written. TutorialUi tests the spotlight, the tap lock and
 * the hand by themselves, BoardTutorial opens levels with a TutorialController attached, and
 * ForgeTutorial plays visits to the forge. Progress lives in the preferences, so a test presets or
 * deletes keys to begin at a chosen step, and Restart plays a later run on the same store. Popups
 * and spotlights take game time, so an action is followed by enough frames before its result is
 * read.
 */
#include <gtest/gtest.h>

#include "core/animated_button.h"
#include "core/base_scene.h"
#include "core/forge_tutorial_events.h"
#include "core/story_dialog.h"
#include "core/ui_factory.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/board_scene_env.h"
#include "game/common/block.h"
#include "game/ui/game_ui.h"
#include "core/ui/ui_base.h"
#include "tutorial/blackout_controller.h"
#include "tutorial/forge_tutorial_singleton.h"
#include "tutorial/hand_animation.h"
#include "tutorial/rules/tutorials_type.h"
#include "tutorial/skip_tutorial_button.h"
#include "tutorial/tap_lock.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_story_popup.h"

namespace glintfall::testing {
namespace {

using namespace tutorial_keys;

// ---- spotlight, tap lock, hand -------------------------------------------------------------

class TutorialUi : public ::testing::Test, public UiEnv {
public:
    using UiEnv::Run;
    // A full-screen button under a blackout whose hole sits at the screen's centre.
    struct Stage {
        int clicks = 0;
        BlackoutController* blackout = nullptr;
        gf::GameObject* canvas = nullptr;
    };
    Stage Build() {
        Stage stage;
        gf::GameObject& below = ui::CreateCanvas("Below");
        gf::GameObject& buttonObject = below.CreateChild("Button");
        ui::Stretch(buttonObject);
        buttonObject.AddComponent<gf::Image>();
        auto& button = buttonObject.AddComponent<gf::Button>();
        // The count is kept in the fixture because `stage` is returned by value, and a listener
        // that held a reference to the local could outlive it.
        clicks = 0;
        button.onClick.AddListener([this] { ++clicks; });
        gf::GameObject& above = ui::CreateCanvas("Above");
        // The higher sort order puts the overlay's canvas in front, so a tap meets the blackout
        // before the button.
        above.GetComponent<gf::Canvas>()->sortOrder = 5;
        // Gives the overlay a sibling that it has to stay above.
        above.CreateChild("Sibling");
        stage.blackout = &BlackoutController::Build(above);
        stage.canvas = &above;
        Frame();
        return stage;
    }
    int clicks = 0;
};

TEST_F(TutorialUi, TapsPassThroughTheHoleOnlyAndATapOutsideMayCloseAnInformationalSpotlight) {
    Stage stage = Build();
    BlackoutController& blackout = *stage.blackout;
    blackout.EnableDisable(true);
    blackout.SetTargetPosition({0.0f, 0.0f});
    blackout.ChangeRadius(100.0f);
    Frame();
    // The logical screen is 720 x 1280, so a target position of {0, 0} lies at {360, 640} in tap
    // coordinates.
    const gf::Vec2 centre{360.0f, 640.0f};

    Tap(centre);
    EXPECT_EQ(clicks, 1) << "a tap inside the hole reaches the button below";
    // This point is about 618 units from the centre, far outside the radius of 100.
    Tap({60.0f, 100.0f});
    EXPECT_EQ(clicks, 1) << "a tap on the dark part is swallowed";
    EXPECT_TRUE(blackout.IsShown());

    // The hole follows its target.
    blackout.SetTargetPosition({0.0f, 400.0f});
    // The hole is now 400 units away from the screen's centre, so a tap there falls on the dark
    // part.
    Frame();
    Tap(centre);
    EXPECT_EQ(clicks, 1) << "the old place of the hole is dark now";
    // Target positions grow upwards and tap positions downwards: 640 - 400 = 240.
    Tap({360.0f, 240.0f});
    EXPECT_EQ(clicks, 2);

    blackout.closeOnTapOutside = true;
    // The tap that closes the spotlight is still swallowed, so the button's count stays at 2.
    Tap({60.0f, 1200.0f});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(blackout.IsShown());
    Tap(centre);
    EXPECT_EQ(clicks, 3) << "a hidden overlay holds nothing back";
}

TEST_F(TutorialUi, EnablingTwiceKeepsTheOverlayAboveItsSiblings) {
    Stage stage = Build();
    stage.blackout->EnableDisable(true);
    // A child added later becomes the last one, above the overlay. The second call must move the
    // overlay back to the end although it is already shown.
    stage.canvas->CreateChild("Later");
    stage.blackout->EnableDisable(true);
    gf::GameObject& overlay = stage.blackout->gameObject();
    EXPECT_EQ(&stage.canvas->Child(stage.canvas->ChildCount() - 1), &overlay);
    stage.blackout->EnableDisable(false);
    EXPECT_FALSE(stage.blackout->IsShown());
}

TEST_F(TutorialUi, TheTapLockLeavesProtectedButtonsAlone) {
    gf::GameObject& canvas = ui::CreateCanvas("Canvas");
    AnimatedButton& open = ui::AddButton(canvas, "Open", "UI/Button", {0, 0}, {100, 100});
    AnimatedButton& kept = ui::AddButton(canvas, "Kept", "UI/Button", {0, 200}, {100, 100});
    gf::GameObject& plainObject = canvas.CreateChild("Plain");
    plainObject.AddComponent<gf::Image>();
    auto& plain = plainObject.AddComponent<gf::Button>();
    open.gameObject().AddComponent<TapLockComponent>();
    kept.gameObject().AddComponent<TapLockComponent>().protect = true;
    plainObject.AddComponent<TapLockComponent>();
    Frame();
    // The exact count also shows that no component of an earlier test is still registered.
    ASSERT_EQ(TapLockSingleton::Instance().tapLockComponents.size(), 3u);

    TapLockSingleton::Instance().SetInteractable(false);
    EXPECT_FALSE(open.interactable);
    EXPECT_FALSE(plain.interactable);
    EXPECT_TRUE(kept.interactable);
    // Switched off by hand so that the unlock below would show up if it touched the protected
    // button.
    kept.interactable = false;
    TapLockSingleton::Instance().SetInteractable(true);
    EXPECT_TRUE(open.interactable);
    EXPECT_TRUE(plain.interactable);
    EXPECT_FALSE(kept.interactable) << "a protected button keeps whatever state it has";
}

TEST_F(TutorialUi, AOneTimeHandShowsOnceEverAPlainHandEveryTime) {
    // Builds both hands anew for each run, since a restart destroys the engine and its objects.
    auto place = [this] {
        gf::GameObject& canvas = ui::CreateCanvas("Canvas");
        gf::Image& once = ui::AddImage(canvas, "Once", "UI/Hand", {0, 0}, {80, 80});
        auto& onceHand = once.gameObject().AddComponent<HandAnimation>();
        onceHand.oneTime = true;
        // The id becomes part of the preference key, here HandOneTime3.
        onceHand.id = 3;
        gf::Image& always = ui::AddImage(canvas, "Always", "UI/Hand", {0, 0}, {80, 80});
        always.gameObject().AddComponent<HandAnimation>();
        Frame();
        return std::pair{&once, &always};
    };
    auto [once, always] = place();
    EXPECT_TRUE(once->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(once->raycastTarget) << "the hand must not catch the tap it points at";
    // The key is written by the first showing itself, after a single frame, and does not wait for
    // a tap.
    EXPECT_EQ(prefs().GetInt("HandOneTime3", 0), 1);
    Run(0.5);
    EXPECT_LT(always->transform().LocalScale().y, 1.0f) << "the hand pulses";

    // The data folder survives the restart and the objects do not, so `once` and `always` must not
    // be used from here on.
    Restart();
    auto [onceAgain, alwaysAgain] = place();
    EXPECT_FALSE(onceAgain->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(alwaysAgain->gameObject().ActiveInHierarchy());
}

// ---- the guided levels on the board --------------------------------------------------------

class BoardTutorial : public ::testing::Test, public BoardEnv {
public:
    using BoardEnv::Run;
    BoardTutorial() {
        // The factory has to be in place before a test opens a level, so that the board gets its
        // controller.
        TutorialHooks::InstallFactory([](ITutorialBoard& board) -> TutorialHooks* { return &TutorialController::Attach(board); });
        // The story dialog is found by its path, so the popup's template must be registered under
        // it.
        prefabs().Register(IStoryDialog::kPath, TutorialStoryPopup::Template());
    }
    // The factory does not belong to this fixture's engine, so it is cleared to keep later tests'
    // boards free of the tutorial.
    ~BoardTutorial() override { TutorialHooks::InstallFactory({}); }

    TutorialController& Controller() { return *world().FindObjectOfType<TutorialController>(); }
    std::string Top() { return Scene().TopPopupName(); }
    int Limit() { return Scene().Rules()->CurrentLimit(); }

    // Waits until the story dialog is on top, at most `seconds`.
    bool WaitForDialog(int number, double seconds = 5.0) {
        // The limit counts game time, which moves only with the frames run here, so a slow machine
        // does not shorten the wait.
        const int64_t until = engine().time().GameTicks() + gf::SecondsToTicks(seconds);
        while (engine().time().GameTicks() < until) {
            // Both conditions are needed: the popup's name does not tell which dialog it is, and
            // the last number does not tell whether that dialog is still open.
            if (Top() == "StoryPopup" && Controller().LastDialog() == number) return true;
            Frame(kCoarseStep);
        }
        return false;
    }
    void CloseDialog() {
        auto* popup = world().FindObjectOfType<TutorialStoryPopup>();
        ASSERT_NE(popup, nullptr);
        popup->Close();
        // Gives the popup time to close and the next step time to begin; tests look for the
        // spotlight right after this call.
        Run(0.7, kCoarseStep);
    }
    // Opens the level and waits for the goals popup to go.
    void Start(const TestLevel& level) {
        Open(level);
        Run(2.6, kCoarseStep);
    }

    // The only neighbours of equal colour on this board are the three yellow blocks at column 1
    // and 2 of row 1 and column 2 of row 2, so there is just one group to highlight. The time
    // limit lets a test see whether the countdown is held.
    static TestLevel LevelOne() {
        TestLevel level;
        level.id = 1;
        level.board = "R G R G / G Y Y R / R G Y G / G R G R";
        level.limitType = "Time";
        level.limit = 60;
        level.colors = R"(["ColorBlock1", "ColorBlock2"])";
        return level;
    }
};

TEST_F(BoardTutorial, AFreshLevelOneHoldsTheClockAndLocksTapsToTheHighlightedGroup) {
    Start(LevelOne());
    ASSERT_TRUE(WaitForDialog(1));
    // The key's absence marks the held clock; it appears once dialog 3 has closed.
    EXPECT_FALSE(prefs().HasKey(kTimerRuns));
    const int limit = Limit();
    CloseDialog();

    // The spotlight sits on the counter for three seconds, then dialog 2.
    BlackoutController* blackout = Controller().blackoutController.Get();
    ASSERT_NE(blackout, nullptr);
    EXPECT_TRUE(blackout->IsShown());
    const gf::Vec2 counter = Scene().gameUi()->limitText->rectTransform().ScreenRect().Center();
    // HoleCentre is in the overlay image's own space, so it is converted to screen space before it
    // is compared with the counter.
    const gf::Vec2 hole = blackout->image->rectTransform().LocalToScreen().Apply(blackout->HoleCentre());
    EXPECT_LT((counter - hole).Length(), 2.0f) << "the hole sits on the counter";
    // The wait of 4 seconds leaves room for the spotlight's three.
    ASSERT_TRUE(WaitForDialog(2, 4.0));
    EXPECT_FALSE(blackout->IsShown());
    CloseDialog();
    EXPECT_TRUE(blackout->IsShown());
    ASSERT_NE(Scene().tutorialBlock(), nullptr);
    EXPECT_EQ(Scene().tutorialBlock()->type, BlockType::Block4);
    for (const auto& piece : Scene().suggestedMatchBlocks()) {
        EXPECT_EQ(piece->gameObject().GetComponent<gf::Animator>()->LastTrigger(), "SuggestedMatch");
    }

    // A red block next to the group is refused; the yellow group clears.
    TapCell(1, 2);
    Settle();
    // Cells are numbered row by row: column 1 of row 2 on a board 4 wide is 1 + 2 * 4 = 9. The
    // block still being there shows that the tap cleared nothing.
    EXPECT_EQ(Scene().Rules()->GetBoard().At(1 + 2 * 4).blockType, BlockType::Block2);
    EXPECT_FALSE(prefs().HasKey(kBlocksFree));
    // This cell belongs to the yellow group, and clearing it is what frees the taps.
    TapCell(1, 1);
    Settle();
    EXPECT_TRUE(prefs().HasKey(kBlocksFree));
    EXPECT_FALSE(blackout->IsShown());

    ASSERT_TRUE(WaitForDialog(3));
    EXPECT_EQ(prefs().GetInt(TutorialKey(TutorialsType::matchTutorial), 0), kDone);
    EXPECT_EQ(Limit(), limit) << "the countdown stays held from dialog 1 until dialog 3 closes";
    CloseDialog();
    EXPECT_TRUE(prefs().HasKey(kTimerRuns));
    Run(3.0, kCoarseStep);
    EXPECT_LT(Limit(), limit);
}

TEST_F(BoardTutorial, LevelStartOffersTheFirstUnfinishedStepOfTheLevel) {
    struct Case {
        int level;
        std::vector<TutorialsType> done;
        int dialog;  // 0: none
    };
    // The level number selects the step once matchTutorial is done: level 3 then offers dialog 5
    // and level 4 dialog 8, while level 5 has no step of its own.
    const std::vector<Case> cases = {
        {2, {}, 1},  // the first step wins on any level
        {2, {TutorialsType::matchTutorial}, 4},
        {3, {TutorialsType::matchTutorial}, 5},
        {3, {TutorialsType::matchTutorial, TutorialsType::matchThirdTutor}, 0},
        {4, {TutorialsType::matchTutorial}, 8},
        {4, {TutorialsType::matchTutorial, TutorialsType::showBoosters}, 0},
        {5, {TutorialsType::matchTutorial}, 0},
    };
    for (const Case& c : cases) {
        // The cases share one preference store, so without this a step finished in one case would
        // count as finished in the next.
        for (TutorialsType type : AllTutorialsTypes()) prefs().DeleteKey(TutorialKey(type));
        for (TutorialsType type : c.done) prefs().SetInt(TutorialKey(type), kDone);
        prefs().SetInt(kBlocksFree, 1);
        TestLevel level = LevelOne();
        level.id = c.level;
        Start(level);
        Run(0.5, kCoarseStep);
        const bool shown = Top() == "StoryPopup";
        // The controller's number is read only while a story popup is on top; otherwise 0 stands
        // for no dialog.
        EXPECT_EQ(shown ? Controller().LastDialog() : 0, c.dialog) << "level " << c.level;
    }
}

TEST_F(BoardTutorial, AHighlightWithNoBlockOfItsTypeFreesTheTaps) {
    TestLevel level = LevelOne();
    // There is no yellow block here, so the highlight finds nothing, but each colour lies in pairs
    // that can be tapped.
    level.board = "R R G G / G G R R / R R G G / G G R R";
    Start(level);
    ASSERT_TRUE(WaitForDialog(1));
    CloseDialog();
    ASSERT_TRUE(WaitForDialog(2, 4.0));
    CloseDialog();
    EXPECT_TRUE(prefs().HasKey(kBlocksFree)) << "a board with no tap that works must never be left locked";
    EXPECT_FALSE(Controller().blackoutController->IsShown());
    // An ordinary pair of reds now clears, and that brings dialog 3 just as the highlighted group
    // would.
    TapCell(0, 0);
    Settle();
    EXPECT_TRUE(WaitForDialog(3));
}

TEST_F(BoardTutorial, SkippingOnTheFirstDialogEndsEveryStep) {
    Start(LevelOne());
    ASSERT_TRUE(WaitForDialog(1));
    auto* skip = world().FindObjectOfType<SkipTutorialButton>();
    ASSERT_NE(skip, nullptr);
    Tap(skip->gameObject());
    Run(1.0, kCoarseStep);
    for (TutorialsType type : AllTutorialsTypes()) {
        EXPECT_EQ(prefs().GetInt(TutorialKey(type), 0), kSkipped) << TutorialsTypeName(type);
    }
    // The timer key is written on a skip too, with the skip value; its presence lets the countdown
    // run.
    EXPECT_EQ(prefs().GetInt(kTimerRuns, 0), kSkipped);
    EXPECT_TRUE(prefs().HasKey(kBlocksFree));
    EXPECT_EQ(Top(), "");
    const int limit = Limit();
    // Longer than the three seconds after which dialog 2 follows the spotlight, so a step that
    // survived the skip would show by now.
    Run(4.5, kCoarseStep);
    EXPECT_EQ(Top(), "") << "no dialog follows a skip";
    EXPECT_LT(Limit(), limit);
    TapCell(0, 0);
    Settle();
    EXPECT_EQ(Top(), "");

    // With only the first step done, these levels offer dialogs 4, 5 and 8, so silence here comes
    // from the skip.
    for (int id : {2, 3, 4}) {
        TestLevel next = LevelOne();
        next.id = id;
        Start(next);
        Run(1.0, kCoarseStep);
        EXPECT_EQ(Top(), "") << "level " << id;
    }
}

TEST_F(BoardTutorial, LevelThreeLocksTapsToStonesThenIce) {
    // While the first step is unfinished it wins on any level, and dialog 1 would come up in place
    // of dialog 5.
    prefs().SetInt(TutorialKey(TutorialsType::matchTutorial), kDone);
    // Set beforehand so that its absence below proves that level three takes the freedom away
    // again.
    prefs().SetInt(kBlocksFree, 1);
    TestLevel level;
    level.id = 3;
    level.board = "c22 c22 Y R / R c20 c20 Y / Y R c22 R";
    level.limit = 25;
    Start(level);
    ASSERT_TRUE(WaitForDialog(5));
    EXPECT_FALSE(prefs().HasKey(kBlocksFree));
    // The key of the second step holds an intermediate value here, so a reader of it must expect
    // more than done or skipped.
    EXPECT_EQ(prefs().GetInt(TutorialKey(TutorialsType::matchSecondTutor), 0), kThirdLevelBegun);
    CloseDialog();
    ASSERT_TRUE(WaitForDialog(6, 3.0));
    CloseDialog();
    EXPECT_EQ(Scene().tutorialBlock()->type, BlockType::Block22);

    // A wrong block is refused with the error and its animation.
    const int moves = Limit();
    TapCell(0, 1);
    Settle();
    // Index 4 is column 0 of row 1, the red block just tapped.
    TileEntity* wrong = Scene().PieceAt(4);
    EXPECT_EQ(wrong->gameObject().GetComponent<gf::Animator>()->LastTrigger(), "NoMatches");
    // A refused tap costs no move.
    EXPECT_EQ(Limit(), moves);

    // Taps the pair of Block22 in the top left corner, the type highlighted at this point.
    TapCell(0, 0);
    ASSERT_TRUE(WaitForDialog(7));
    // Breaking the stones does not free the taps, because the lock passes on to the ice.
    EXPECT_FALSE(prefs().HasKey(kBlocksFree));
    CloseDialog();
    // The step counts as done as soon as dialog 7 closes, while the ice is still highlighted and
    // not yet cleared.
    EXPECT_EQ(prefs().GetInt(TutorialKey(TutorialsType::matchThirdTutor), 0), kDone);
    ASSERT_NE(Scene().tutorialBlock(), nullptr);
    EXPECT_EQ(Scene().tutorialBlock()->type, BlockType::Block20);
}

// ---- the forge's first visits --------------------------------------------------------------

class ForgeTutorial : public ::testing::Test, public UiEnv {
public:
    using UiEnv::Run;
    BaseScene& Visit() {
        // A template may already be registered under this path when a test makes several visits,
        // so it is added only when absent.
        if (!prefabs().Has(IStoryDialog::kPath)) prefabs().Register(IStoryDialog::kPath, TutorialStoryPopup::Template());
        gf::GameObject& canvas = ui::CreateCanvas("Canvas");
        auto& scene = world().CreateObject("Forge").AddComponent<BaseScene>();
        // The scene needs its canvas before the tutorial object is added, since the welcome dialog
        // opens during the frames run below.
        scene.canvas = canvas.GetComponent<gf::Canvas>();
        world().CreateObject("ForgeTutorial").AddComponent<ForgeTutorialSingleton>();
        Run(0.6);
        return scene;
    }
};

TEST_F(ForgeTutorial, EachDialogShowsOnceAcrossVisits) {
    BaseScene& first = Visit();
    EXPECT_EQ(first.TopPopupName(), "StoryPopup");
    EXPECT_EQ(prefs().GetInt(ForgeTutorialSingleton::isOpendPPK, 0), 1);
    auto* dialog = world().FindObjectOfType<TutorialStoryPopup>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->journeymanIcon->ActiveInHierarchy());
    EXPECT_EQ(dialog->body->labelTextKey, "forgeTutorialWelcome");
    dialog->Close();
    Run(0.7);

    ForgeTutorialEvents::journeymanPopupReady.Invoke();
    Run(0.6);
    EXPECT_EQ(first.OpenPopupCount(), 1u);
    world().FindObjectOfType<TutorialStoryPopup>()->Close();
    Run(0.7);
    // The same event a second time must open nothing, because its dialog has been shown once.
    ForgeTutorialEvents::journeymanPopupReady.Invoke();
    Run(0.6);
    EXPECT_EQ(first.OpenPopupCount(), 0u) << "the journeyman dialog shows only the first time";

    // `first` and `dialog` belong to the old engine and must not be used after this; only the
    // preferences carry over.
    Restart();
    BaseScene& second = Visit();
    EXPECT_EQ(second.OpenPopupCount(), 0u) << "the second visit shows nothing";
    // This dialog was not triggered on the first visit, so it is still due: each dialog is
    // remembered by itself, not by the visit.
    ForgeTutorialEvents::machineStarted.Invoke();
    Run(0.6);
    EXPECT_EQ(second.OpenPopupCount(), 1u);
    EXPECT_EQ(prefs().GetInt(ForgeTutorialSingleton::machineTutorKey, 0), 1);
}

}  // namespace
}  // namespace glintfall::testing
