/*
 * Opens the level start popup, the booster notice and the win popup from a plain map scene and
 * checks what they show, what they store and where they lead. The fixture writes levels 2 and 3,
 * loads the map and keeps a pointer to its scene object, through which the tests open popups.
 * Popups need frames to appear, so a test opens one, lets simulated time run and only then reads
 * its widgets. Preferences last for a whole test: the tables reset the keys they depend on before
 * each row, while the tutorial walk builds on what its earlier steps stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base_scene.h"
#include "core/ui_factory.h"
#include "engine/time/clock.h"
#include "game/board_scene_env.h"
#include "game/popups/booster_award_popup.h"
#include "game/popups/start_game_popup.h"
#include "game/popups/win_popup.h"
#include "game/ui/goal_ui_element.h"
#include "services/ads_manager.h"
#include "services/services_configuration.h"
#include "core/ui/ui_base.h"
#include "support/fake_ad_service.h"
#include "core/module.h"
#include "economy/economy_module.h"
#include "game/game_module.h"
#include "services/services_module.h"

namespace glintfall::testing {
namespace {

// The map side of a level: a plain scene that opens the level start popup, over the real board
// scene it leads to.
class StartGamePopupTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the manual clock is in force before BoardEnv is
    // constructed and stays so until BoardEnv has been destroyed.
    std::shared_ptr<gf::ManualClock> clock = gf::ManualClock::FromText("2024-05-01T10:00:00");
    gf::ScopedClock scopedClock{clock};
    BoardEnv env;
    BaseScene* map = nullptr;

    // The order matters: the scene must be registered and both levels written before a popup can
    // read them, and the manager is instantiated before the map loads. A failed assertion here
    // keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(InstallModules(env.engine(), {ServicesModule(), EconomyModule(), GameModule()}));
        env.world().RegisterScene("Map", [](gf::Scene&) {
            ui::CreateCanvas();
            gf::TheWorld().CreateObject("LevelScene").AddComponent<BaseScene>();
        });
        TestLevel level;
        // Level 2 has two collecting goals and level 3 a score goal alone, which gives the popup
        // its two different layouts.
        level.id = 2;
        level.goals = R"([{"$type": "CollectBlockGoal", "blockType": "Block1", "amount": 12},
                          {"$type": "CollectBlockerGoal", "blockerType": "Ice", "amount": 3}])";
        env.WriteLevel(level);
        level.id = 3;
        level.goals = R"([{"$type": "ReachScoreGoal", "score": 2500}])";
        env.WriteLevel(level);
        gf::Instantiate(GlintfallManager::Template());
        OpenMap();
    }
    void OpenMap() {
        env.world().LoadSceneNow("Map");
        env.Frame();
        map = env.world().FindObjectOfType<BaseScene>();
    }
    // The setup callback may run some frames after the call, so up to five frames pass until it
    // has set the pointer; a popup that never opens gives null. LoadLevelData runs inside the
    // callback, and the further 0.5 seconds let the opened popup settle before a test reads it.
    StartGamePopup* Open(int levelNumber) {
        StartGamePopup* opened = nullptr;
        map->OpenPopup<StartGamePopup>(StartGamePopup::kPath, [&](StartGamePopup& popup) {
            popup.LoadLevelData(levelNumber);
            opened = &popup;
        });
        for (int i = 0; i < 5 && !opened; ++i) env.Frame();
        env.Run(0.5, 0.05);
        return opened;
    }
    // The loop passes no frames, so it ends only because CloseCurrentPopup lowers the count at
    // once. The run afterwards gives the closed popups time to go before the next one opens.
    void CloseAll() {
        while (map->OpenPopupCount() > 0) map->CloseCurrentPopup();
        env.Run(0.6, 0.05);
    }
};

TEST_F(StartGamePopupTest, ShowsTheStarsWonAndTheGoalsOfTheLevel) {
    struct Case {
        int stored;  // "trueLevelStarskey" + level; -1: absent
        int lit;
    };
    // A stored 2 lights the first two stars and leaves the third empty. The 7 is out of range and
    // must light none, rather than being cut down to 3.
    const std::vector<Case> cases{{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Needed for the absent row: without the delete, a count left by another row would be read
        // in its place.
        env.prefs().DeleteKey("trueLevelStarskey2");
        if (c.stored >= 0) env.prefs().SetInt("trueLevelStarskey2", c.stored);
        StartGamePopup* popup = Open(2);
        ASSERT_NE(popup, nullptr);
        gf::Image* stars[] = {popup->star1Image.Get(), popup->star2Image.Get(), popup->star3Image.Get()};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[i]->sprite().path, i < c.lit ? "UI/Star" : "UI/StarEmpty") << i;
        EXPECT_EQ(popup->levelText->text(), "  2");
        std::vector<GoalUiElement*> goals;
        popup->goalGroup->GetComponentsInChildren(goals);
        ASSERT_EQ(goals.size(), 2u);
        // The elements come in the order of the level's goal list, so the 12 blocks are first and
        // the 3 ice blockers second.
        EXPECT_EQ(goals[0]->targetAmount, 12);
        EXPECT_EQ(goals[1]->targetAmount, 3);
        EXPECT_TRUE(popup->goalText->ActiveSelf());
        EXPECT_FALSE(popup->scoreGoalTitleText->ActiveSelf());
        EXPECT_FALSE(popup->scoreGoalAmountText->gameObject().ActiveSelf());
        CloseAll();
    }

    StartGamePopup* scoreLevel = Open(3);
    std::vector<GoalUiElement*> goals;
    scoreLevel->goalGroup->GetComponentsInChildren(goals);
    // A score goal makes no goal element; its amount appears in a text of its own, and the two
    // titles swap visibility compared with level 2.
    EXPECT_TRUE(goals.empty());
    EXPECT_FALSE(scoreLevel->goalText->ActiveSelf());
    EXPECT_TRUE(scoreLevel->scoreGoalTitleText->ActiveSelf());
    EXPECT_EQ(scoreLevel->scoreGoalAmountText->text(), "2500");
}

TEST_F(StartGamePopupTest, TheTutorialBubblesShowOnceEach) {
    // The steps share one set of preferences and must stay in this order: a bubble stores 1 under
    // its key when shown, and that keeps it from coming back. Level 3 therefore appears three
    // times, for the first bubble, for its own and for none.
    struct Step {
        int level;
        bool shown;
        const char* key;  // the bubble's key, when shown
    };
    // The first popup ever shows the first bubble whatever its level; levels 3 and 2 then show theirs.
    const std::vector<Step> steps{
        {3, true, "dialogTextkey1PP"}, {3, true, "dialogTextkey3PP"}, {3, false, ""},
        {2, true, "dialogTextkey2PP"}, {2, false, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.level) + (step.shown ? " shown" : " hidden"));
        StartGamePopup* popup = Open(step.level);
        EXPECT_EQ(popup->dialog->ActiveSelf(), step.shown);
        if (step.shown) {
            EXPECT_EQ(env.prefs().GetInt(step.key, 0), 1);
            // Comparing the label's key rather than its text keeps this independent of
            // translations.
            EXPECT_EQ(popup->dialogText->gameObject().GetComponent<UIlocalizedText>()->labelTextKey, step.key);
        }
        // The hand is still hidden right after opening and appears within the next two seconds,
        // whether or not a bubble is shown.
        EXPECT_FALSE(popup->hand->ActiveSelf());
        env.Run(2.0, 0.05);
        EXPECT_TRUE(popup->hand->ActiveSelf());
        CloseAll();
    }
    // A player past the first order's tutorial sees none.
    env.prefs().DeleteKey("dialogTextkey1PP");
    // With its key deleted the first bubble would be due again, so its absence here has to come
    // from this value.
    env.prefs().SetInt("tutorialKeyfirstOrderPart", 2);
    EXPECT_FALSE(Open(2)->dialog->ActiveSelf());
}

TEST_F(StartGamePopupTest, PlayRemembersTheLevelAndOpensTheBoard) {
    Open(3);
    gf::GameObject* play = map->TopPopup()->FindChild("PlayButton");
    ASSERT_NE(play, nullptr);
    env.Tap(*play);
    env.Run(1.6, 0.05);
    // The chosen level is followed along its whole way: remembered by the manager, then loaded by
    // the board scene.
    EXPECT_EQ(GlintfallManager::instance->lastSelectedLevel, 3);
    EXPECT_EQ(env.world().ActiveScene().Name(), "GameScene");
    EXPECT_EQ(env.Scene().level().id, 3);
}

TEST_F(StartGamePopupTest, TheBoosterAwardNoticeClosesItself) {
    map->OpenPopup(BoosterAwardPopup::kPath);
    // The three runs bracket the notice's lifetime: open at 0.3 and still at 1.3 seconds, gone by
    // 1.7.
    env.Run(0.3, 0.05);
    ASSERT_EQ(map->OpenPopupCount(), 1u);
    env.Run(1.0, 0.05);
    EXPECT_EQ(map->OpenPopupCount(), 1u);
    env.Run(0.4, 0.05);
    EXPECT_EQ(map->OpenPopupCount(), 0u);
}

TEST_F(StartGamePopupTest, TheWinPopupSpeaksOnceOnLevelsTwoAndThree) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> stored;
        int level;
        const char* key;  // nullptr: no speech
    };
    const std::vector<Case> cases{
        {"level 2 after the first order's check",
         {{"tutorialKeymatchSecondTutor", 1}, {"tutorialKeycheckFirstOrder", 1}}, 2, "TutorialDialoge4"},
        {"level 2 said already",
         {{"tutorialKeymatchSecondTutor", 1}, {"tutorialKeycheckFirstOrder", 1}, {"oneTimeSecppKey", 1}}, 2, nullptr},
        {"level 3 after the third step", {{"tutorialKeymatchSecondTutor", 1}, {"tutorialKeymatchThirdTutor", 1}}, 3,
         "TutorialDialoge5"},
        {"the second step is past its start", {{"tutorialKeymatchSecondTutor", 5}, {"tutorialKeymatchThirdTutor", 1}},
         3, nullptr},
        {"no tutorial ever seen", {}, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Showing a speech stores its one-time key, so the keys are cleared before each row;
        // otherwise the first row's speech would silence later ones.
        for (const char* key : {"tutorialKeymatchSecondTutor", "tutorialKeycheckFirstOrder",
                                "tutorialKeymatchThirdTutor", "oneTimeSecppKey", "oneTimeThippKey"}) {
            env.prefs().DeleteKey(key);
        }
        for (const auto& [key, value] : c.stored) env.prefs().SetInt(key, value);
        WinPopup* win = nullptr;
        map->OpenPopup<WinPopup>(WinPopup::kPath, [&](WinPopup& popup) {
            // The second argument is the level, and it decides which speech is considered; the
            // first is the number of stars.
            popup.SetStars(1, c.level);
            win = &popup;
        });
        env.Run(0.6, 0.05);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->dialogue->ActiveSelf(), c.key != nullptr);
        if (c.key) {
            EXPECT_EQ(win->dialogueText->gameObject().GetComponent<UIlocalizedText>()->labelTextKey, c.key);
            EXPECT_EQ(env.prefs().GetInt(c.level == 2 ? "oneTimeSecppKey" : "oneTimeThippKey"), 1);
        }
        CloseAll();
    }
}

// The guide's speech and a win's coin row share a place; the coins must stay readable.
TEST_F(StartGamePopupTest, TheWinPopupSpeechLeavesTheCoinRowInSight) {
    // These two keys together with level 2 bring up the speech, as in the first row of the table
    // above.
    env.prefs().SetInt("tutorialKeymatchSecondTutor", 1);
    env.prefs().SetInt("tutorialKeycheckFirstOrder", 1);
    WinPopup* win = nullptr;
    map->OpenPopup<WinPopup>(WinPopup::kPath, [&](WinPopup& popup) {
        popup.SetStars(2, 2);
        popup.SetCoins(20);
        win = &popup;
    });
    env.Run(0.6, 0.05);
    ASSERT_NE(win, nullptr);
    // Both must really be visible, or comparing their rectangles would prove nothing.
    ASSERT_TRUE(win->dialogue->ActiveInHierarchy());
    gf::GameObject* row = win->coinsAmount->gameObject().Parent();
    ASSERT_TRUE(row->ActiveInHierarchy());
    const gf::Rect a = gf::EnsureRectTransform(*win->dialogue).ScreenRect();
    const gf::Rect b = gf::EnsureRectTransform(*row).ScreenRect();
    // Two rectangles are apart when one ends before the other starts on either axis. Touching
    // edges count as apart: a speech at 100..200 and coins at 200..240 pass, as 200 <= 200.
    const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    EXPECT_TRUE(apart) << "speech " << a.y << ".." << a.y + a.h << ", coins " << b.y << ".." << b.y + b.h;
}

TEST_F(StartGamePopupTest, DoublingAWinRewardPaysOnlyForAWatchedAdvertisement) {
    // The engine owns the fake; the cast back from the interface holds because the object was
    // created as a FakeAdService just here. It is registered before InitAds so that the placements
    // requested later can be reached through it.
    auto* network =
        static_cast<FakeAdService*>(&env.engine().AddService<IAdService>(std::make_unique<FakeAdService>()));
    AdsManager& ads = AdsManager::Instance();
    ads.InitAds();
    env.prefs().SetInt("num_coins", 100);
    env.prefs().SetString("WinWarn", "ok");
    struct Case {
        const char* name;
        bool loaded;
        bool watched;
        int coinsAfter;
        const char* shown;
        bool loadsAfterOpening = false;
    };
    // The win is worth 40 coins. SetCoins only displays them, so an unwatched row stays at 100
    // with "40" shown, while a watched one pays 40 more: 100 + 40 = 140, and the label doubles to
    // "80".
    const std::vector<Case> cases{
        {"watched", true, true, 140, "80"},
        {"closed unopened", true, false, 100, "40"},
        {"nothing loaded", false, false, 100, "40"},
        {"loaded while the popup is up, watched", true, true, 140, "80", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.prefs().SetInt("num_coins", 100);
        if (c.loaded && !c.loadsAfterOpening) network->Latest(ServicesConfiguration{}.doubleUnitId)->Fill();
        WinPopup* win = nullptr;
        map->OpenPopup<WinPopup>(WinPopup::kPath, [&](WinPopup& popup) {
            popup.SetStars(3, 5);
            popup.SetCoins(40);
            win = &popup;
        });
        env.Run(1.6, 0.05);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->coinsAmount->text(), "40");
        if (c.loadsAfterOpening) {
            // With nothing loaded the offer is hidden; an advertisement arriving while the popup
            // is open must bring it up within two frames.
            EXPECT_FALSE(win->doubleButton->ActiveSelf());
            network->Latest(ServicesConfiguration{}.doubleUnitId)->Fill();
            env.Frames(2);
        }
        EXPECT_EQ(win->doubleButton->ActiveSelf(), c.loaded);
        // Called directly instead of tapping the button, so the row with no advertisement can take
        // the same path. The button must vanish in every row.
        win->OpenWarn();
        EXPECT_FALSE(win->doubleButton->ActiveSelf());
        if (c.loaded) {
            FakeAdService::Placement* ad = network->Latest(ServicesConfiguration{}.doubleUnitId);
            ASSERT_EQ(ad->shows, 1);
            if (c.watched) {
                ad->Watch();
            } else {
                ad->CloseUnopened();
            }
        }
        env.Run(1.2, 0.05);
        EXPECT_EQ(env.prefs().GetInt("num_coins"), c.coinsAfter);
        EXPECT_EQ(win->coinsAmount->text(), c.shown);
        CloseAll();
    }
}

}  // namespace
}  // namespace glintfall::testing
