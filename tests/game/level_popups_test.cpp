/*
 * Drives the popups of a level through the real board scene: the offer at the end of the limit,
 * losing, winning, settings, and buying boosters. The fixture's Fresh builds a new engine and must
 * come first in each test or case; Play or RunOutOfMoves then opens a level, and Press and
 * PressBoard tap buttons by path. Frames advance in fixed steps, so waits are counted in game
 * time. Tests change coins and boosters straight in the preferences and read the outcome there, in
 * the scene's limit, and in the name of the top popup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/animated_button.h"
#include "core/popup.h"
#include "home/shell_popups.h"
#include "core/ui_factory.h"
#include "economy/coins_system.h"
#include "engine/time/clock.h"
#include "engine/ui/image.h"
#include "game/board_scene_env.h"
#include "game/popups/buy_boosters_popup.h"
#include "game/popups/in_game_settings_popup.h"
#include "game/popups/lose_popup.h"
#include "game/popups/no_moves_or_time_popup.h"
#include "game/popups/win_popup.h"
#include "game/ui/booster_button_view.h"
#include "game/ui/goal_ui_element.h"
#include "services/ads_manager.h"
#include "services/services_configuration.h"
#include "support/fake_ad_service.h"
#include "core/module.h"
#include "economy/economy_module.h"
#include "game/game_module.h"
#include "services/services_module.h"

namespace glintfall::testing {
namespace {

// The tests read the presence of this key as the sign that a level's countdown is running: it is
// there during play and gone while the settings popup is open.
constexpr const char* kTimerKey = "tutorialBlockTimerkeyx";

// A board level with one group to tap ("R R" top left) and goals a single move cannot meet. Level
// numbers above the tutorials' keep the tutorials out of the way.
TestLevel OneMoveLevel() {
    // Tapping the "R R" pair uses up the limit of 1 and meets the first goal, 2 of Block1. The 50
    // of Block2 stay out of reach, so the level ends unfinished with one goal done and one not.
    TestLevel level;
    level.id = 21;
    level.board = "R R G / G B B / R G G";
    level.colors = R"(["ColorBlock1", "ColorBlock2", "ColorBlock3"])";
    level.limit = 1;
    level.goals = R"([{"$type": "CollectBlockGoal", "blockType": "Block1", "amount": 2},
                      {"$type": "CollectBlockGoal", "blockType": "Block2", "amount": 50}])";
    return level;
}

// The real board scene with the popups installed, a manual device clock, and optionally a coin shop
// stand-in and an ad network the test plays.
class LevelPopupsTest : public ::testing::Test {
protected:
    std::shared_ptr<gf::ManualClock> clock = gf::ManualClock::FromText("2024-05-01T10:00:00");
    // Declared after `clock`, which it is built from, and before `env`, so members are destroyed
    // in the order environment, scoped clock, clock.
    gf::ScopedClock scopedClock{clock};
    std::unique_ptr<BoardEnv> env;
    // Points into the engine, which owns the service. Null unless Fresh was asked for an ad
    // network, and valid only until the environment is replaced.
    FakeAdService* network = nullptr;

    // Builds everything anew, so cases in a loop share no coins, popups or loaded advertisements.
    // `configuration` is a piece of JSON appended to the base configuration, which is why it
    // begins with a comma.
    void Fresh(const std::string& configuration = R"(, "extraMovesCost": 400, "extraTimeCost": 400)",
               bool coinShop = false, bool adNetwork = false) {
        // The old environment goes before the new one is made. Assigning the new one directly
        // would construct it while the old one was still alive.
        env.reset();
        network = nullptr;
        env = std::make_unique<BoardEnv>();
        env->WriteConfiguration(configuration);
        if (adNetwork) {
            // The engine takes ownership and hands back the interface; the cast keeps the concrete
            // type, whose extra methods let a test fill, watch or close an advertisement.
            network = static_cast<FakeAdService*>(
                &env->engine().AddService<IAdService>(std::make_unique<FakeAdService>()));
        }
        RegisterShellPopups(env->prefabs());
        ASSERT_TRUE(InstallModules(env->engine(), {ServicesModule(), EconomyModule(), GameModule()}));
        // The shop the economy module registers, or none: a stand-in keeps these tests on the offer.
        env->prefabs().Unregister("Popups/BuyCoinsPopup");
        if (coinShop) {
            env->prefabs().Register("Popups/BuyCoinsPopup", gf::Prefab{"BuyCoinsPopup", [](gf::GameObject& root) {
                                                                ui::Place(root, {0, 0}, {400, 400});
                                                                root.AddComponent<gf::Image>();
                                                                root.AddComponent<Popup>();
                                                            }});
        }
    }
    void TearDown() override { env.reset(); }

    GameScene& Scene() { return env->Scene(); }
    gf::Preferences& Prefs() { return env->prefs(); }
    // Gives an empty string when no popup is open, so the case tables can write "" for "back on
    // the board".
    std::string Top() {
        gf::GameObject* top = Scene().TopPopup();
        return top ? top->Name() : "";
    }
    template <class T>
    T* TopAs() {
        // Null both when no popup is open and when the top one has no such component, so a test
        // that may meet another popup asserts on it first.
        gf::GameObject* top = Scene().TopPopup();
        return top ? top->GetComponent<T>() : nullptr;
    }
    // Frames of a twentieth of a second: every timing of the popups is a multiple of it.
    void Run(double seconds) { env->Run(seconds, kStep); }
    // Frames until `name` is the top popup (or `seconds` pass), then its pop-in.
    bool WaitForTop(const std::string& name, double seconds = 4.0) {
        // The deadline is in game ticks, which advance with the frames run here, so a slow machine
        // does not shorten the wait.
        const int64_t until = env->engine().time().GameTicks() + gf::SecondsToTicks(seconds);
        while (Top() != name && env->engine().time().GameTicks() < until) env->Frame(kStep);
        // The loop also ends when time runs out, so the name is compared once more to tell the two
        // apart.
        if (Top() != name) return false;
        Run(0.5);
        return true;
    }
    // Opens the level and waits until its goals popup has gone and play has started.
    GameScene& Play(const TestLevel& level) {
        GameScene& scene = env->Open(level);
        Run(3.2);
        return scene;
    }
    static constexpr double kStep = 0.05;
    // Taps a button of the top popup and lets its action run.
    void Press(const std::string& path) {
        // The path is relative to the top popup, so a button of a popup lying underneath is not
        // found and a test cannot press through the one above.
        gf::GameObject* top = Scene().TopPopup();
        ASSERT_NE(top, nullptr) << "no popup to press " << path << " on";
        gf::GameObject* button = top->FindChild(path);
        ASSERT_NE(button, nullptr) << path;
        env->Tap(*button);
        Run(0.2);
    }
    void PressBoard(const std::string& path) {
        // The path starts at the canvas, not at a popup. This matters for the settings button,
        // which sits under a different canvas while its popup is open.
        gf::GameObject* button = env->world().Find(path);
        ASSERT_NE(button, nullptr) << path;
        env->Tap(*button);
        Run(0.2);
    }
    // Plays the level's only move and waits for the out-of-limit offer.
    void RunOutOfMoves(TestLevel level = OneMoveLevel()) {
        // Works for a level whose limit one tap at the top left uses up, and whose goals that tap
        // leaves unmet. Otherwise the offer does not appear and the assertion below fails.
        Play(level);
        env->TapCell(0, 0);
        env->Settle();
        ASSERT_TRUE(WaitForTop("NoMovesOrTimePopup"));
    }
};

// Each case lets the level run out, sets the balance while the offer is open, checks how the buy
// button looks, and then presses it. A failed purchase must leave both the coins and the finished
// level as they were.
TEST_F(LevelPopupsTest, BuyingMoreMovesOrTimePaysThePriceOrGoesToTheCoinShop) {
    struct Case {
        const char* name;
        const char* limitType;
        int coins;
        bool coinShop;
        int coinsAfter;
        int limitAfter;  // 0: the level stays finished
        const char* top;
    };
    // The price is 400, so 1000 coins leave 600 and 450 leave 50, while 399 is one short and stays
    // 399. Bought moves are added to a limit of 0, which gives 5.
    const std::vector<Case> cases{
        {"exactly the price", "Moves", 400, false, 0, 5, ""},
        {"more than the price", "Moves", 1000, false, 600, 5, ""},
        // The countdown takes its first second as soon as it starts again.
        {"time bought", "Time", 450, false, 50, 14, ""},
        {"one coin short", "Moves", 399, true, 399, 0, "BuyCoinsPopup"},
        // Nothing to buy coins with: the button shows as out of reach, its price in red.
        {"short with no coin shop", "Moves", 399, false, 399, 0, "NoMovesOrTimePopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(R"(, "extraMovesCost": 400, "extraTimeCost": 400)", c.coinShop);
        TestLevel level = OneMoveLevel();
        level.limitType = c.limitType;
        if (std::string(c.limitType) == "Time") {
            // A time limit runs out by itself, so no tap is needed. Two seconds keep the wait
            // short.
            level.limit = 2;
            Play(level);
            ASSERT_TRUE(WaitForTop("NoMovesOrTimePopup", 5.0));
        } else {
            RunOutOfMoves(level);
        }
        // Set only once the offer is open, so the button has to follow a balance that changes
        // under it.
        Prefs().SetInt("num_coins", c.coins);
        auto* offer = TopAs<NoMovesOrTimePopup>();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->gameObject().FindChild("BuyButton/Cost")->GetComponent<gf::Text>()->text(), "400");
        EXPECT_FALSE(offer->doubleButton->ActiveSelf()) << "no advertisement is loaded";
        // One frame lets the open offer take in the new balance before its button and price colour
        // are read.
        env->Frame();
        // The button is usable when the coins suffice or a shop can supply them: 399 coins with a
        // shop leave it enabled, 399 without one disable it.
        const bool reachable = c.coins >= 400 || c.coinShop;
        ASSERT_NE(offer->buyButton.Get(), nullptr);
        EXPECT_EQ(offer->buyButton->interactable, reachable);
        const gf::Color price = offer->gameObject().FindChild("BuyButton/Cost")->GetComponent<gf::Text>()->color;
        // Comparing the two truth values checks both directions: the price must be red when out of
        // reach and must not be when it can be paid.
        EXPECT_EQ(price.r > 0.9f && price.g < 0.5f, !reachable) << "the price is red only out of reach";

        Press("BuyButton");
        Run(0.6);
        EXPECT_EQ(CoinsSystem::Coins(), c.coinsAfter);
        EXPECT_EQ(Scene().currentLimit(), c.limitAfter);
        EXPECT_EQ(Scene().gameFinished(), c.limitAfter == 0);
        EXPECT_EQ(Top(), c.top);
        if (std::string(c.limitType) == "Time") {
            // The bought seconds run down again.
            Run(2.0);
            EXPECT_LE(Scene().currentLimit(), 14);
        }
        if (c.coinShop) {
            // Back from the shop with enough coins, the same offer buys the moves.
            Scene().TopPopup()->GetComponent<Popup>()->Close();
            ASSERT_TRUE(WaitForTop("NoMovesOrTimePopup"));
            auto* again = TopAs<NoMovesOrTimePopup>();
            // The offer that returns must know the same scene, the one move played and level 21,
            // as the first one did. The purchase below then shows that its button still works on
            // that level.
            EXPECT_EQ(again->gameScene.Get(), &Scene());
            EXPECT_EQ(again->moves, 1);
            EXPECT_EQ(again->level, 21);
            Prefs().SetInt("num_coins", 400);
            Press("BuyButton");
            Run(0.6);
            EXPECT_EQ(CoinsSystem::Coins(), 0);
            EXPECT_EQ(Scene().currentLimit(), 5);
            EXPECT_EQ(Top(), "");
        }
    }
}

// Leaving the offer without buying ends the level as lost, and replaying from there must start it
// with nothing carried over.
TEST_F(LevelPopupsTest, GivingUpShowsTheLosePopupWithEachGoalTickedOrCrossed) {
    Fresh();
    RunOutOfMoves();
    Press("ExitButton");
    ASSERT_TRUE(WaitForTop("LosePopup"));
    auto* lose = TopAs<LosePopup>();
    std::vector<GoalUiElement*> goals;
    lose->goalGroup->GetComponentsInChildren(goals);
    // Asserted, not just expected, because the goals are indexed below. They come in the level's
    // order: the Block1 goal, met by the tap, then the Block2 goal.
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_TRUE(goals[0]->isCompleted);
    EXPECT_TRUE(goals[0]->tickImage->ActiveSelf());
    EXPECT_FALSE(goals[1]->isCompleted);
    EXPECT_TRUE(goals[1]->crossImage->ActiveSelf());
    EXPECT_FALSE(goals[1]->tickImage->ActiveSelf());
    Run(1.0);
    // Compared with the scene's own score instead of a fixed number, so a change to the scoring
    // rules does not break this test.
    EXPECT_EQ(lose->scoreText->text(), std::to_string(Scene().gameState().score));
    EXPECT_EQ(lose->levelText->text(), "21");

    // Replay lays the level out again and shows its goals first.
    Press("ReplayButton");
    ASSERT_TRUE(WaitForTop("LevelGoalsPopup"));
    EXPECT_FALSE(Scene().gameFinished());
    // Time for the goals popup to leave again. The limit is then back at the level's full 1, not
    // the 0 the lost attempt ended with.
    Run(3.0);
    EXPECT_EQ(Top(), "");
    EXPECT_EQ(Scene().currentLimit(), 1);
}

// Watching to the end gives the same 5 moves as a purchase, while an advertisement that never
// opened leads on to the lost level. The last part covers the warning shown before the first
// advertisement.
TEST_F(LevelPopupsTest, TheContinueAdvertisementIsOfferedOnlyWhenLoadedAndPaysOnlyWhenWatched) {
    struct Case {
        const char* name;
        bool loaded;
        bool watched;
        int limitAfter;
        const char* top;
    };
    const std::vector<Case> cases{
        {"watched to the end", true, true, 5, ""},
        {"closed before it opened", true, false, 0, "LosePopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(R"(, "extraMovesCost": 400)", false, true);
        AdsManager& ads = AdsManager::Instance();
        ads.InitAds();
        // Filled before the level runs out, so the offer already opens with an advertisement to
        // give.
        network->Latest(ServicesConfiguration{}.rebornUnitId)->Fill();
        Prefs().SetString("RWarn", "ok");  // the warning was shown before
        RunOutOfMoves();
        // 50 coins are far below the price of 400, so a limit of 5 afterwards can only have come
        // from the advertisement.
        Prefs().SetInt("num_coins", 50);
        auto* offer = TopAs<NoMovesOrTimePopup>();
        ASSERT_TRUE(offer->doubleButton->ActiveSelf());
        Press("AdsButton");
        FakeAdService::Placement* ad = network->Latest(ServicesConfiguration{}.rebornUnitId);
        ASSERT_EQ(ad->shows, 1);
        if (c.watched) {
            ad->Watch();
        } else {
            ad->CloseUnopened();
        }
        Run(0.2);
        // With an empty name this waits until no popup is left. The result is not needed, since
        // the next line compares the name and prints the one found.
        WaitForTop(c.top);
        EXPECT_EQ(Top(), c.top);
        EXPECT_EQ(Scene().currentLimit(), c.limitAfter);
        EXPECT_EQ(CoinsSystem::Coins(), 50) << "an advertisement costs no coins";
    }

    // The first request shows the warning once; its action goes on to the advertisement.
    Fresh(R"(, "extraMovesCost": 400)", false, true);
    AdsManager::Instance().InitAds();
    network->Latest(ServicesConfiguration{}.rebornUnitId)->Fill();
    RunOutOfMoves();
    Press("AdsButton");
    ASSERT_TRUE(WaitForTop("AdsWarningPOpup"));
    // The warning counts as seen as soon as it shows, before its button is pressed, while no
    // advertisement has been shown yet.
    EXPECT_EQ(Prefs().GetString("RWarn"), "ok");
    EXPECT_EQ(network->Latest(ServicesConfiguration{}.rebornUnitId)->shows, 0);
    Press("ActionButton");
    EXPECT_EQ(network->Latest(ServicesConfiguration{}.rebornUnitId)->shows, 1);
    Run(0.6);
    // The advertisement was shown but neither watched nor closed, so nothing has been granted and
    // the offer is on top again.
    EXPECT_EQ(Top(), "NoMovesOrTimePopup");
}

TEST_F(LevelPopupsTest, WithoutAnAdNetworkNothingIsOfferedForAdvertisements) {
    Fresh();
    AdsManager::Instance().InitAds();
    // Three seconds of frames after the start of the ads, so that anything arriving late would
    // have come before the offer is checked.
    Run(3.0);
    RunOutOfMoves();
    EXPECT_FALSE(TopAs<NoMovesOrTimePopup>()->doubleButton->ActiveSelf());
    EXPECT_FALSE(AdsManager::Instance().isrebornLoaded);
}

TEST_F(LevelPopupsTest, TheSettingsPopupStopsTheClockWhileOpen) {
    // The ways back to play. The last one goes through a second popup, and the countdown must not
    // start again between the two.
    enum class Way { ContinueButton, SettingsButtonAgain, ExitThenResume };
    struct Case {
        const char* name;
        Way way;
    };
    const std::vector<Case> cases{
        {"continue", Way::ContinueButton},
        {"settings button again", Way::SettingsButtonAgain},
        {"exit question, then resume", Way::ExitThenResume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        TestLevel level = OneMoveLevel();
        level.limitType = "Time";
        // Long enough that the few seconds played in each case cannot use it up, since the offer
        // would then cover the settings popup under test.
        level.limit = 60;
        Play(level);
        Run(2.0);
        ASSERT_TRUE(Prefs().HasKey(kTimerKey));
        PressBoard("BackgroundCanvas/SettingsButton");
        ASSERT_TRUE(WaitForTop("InGameSettingsPopup"));
        EXPECT_FALSE(Prefs().HasKey(kTimerKey));
        // Above the popup while it is open, so it can close it.
        EXPECT_NE(env->world().Find("Canvas/SettingsButton"), nullptr);
        // Read once the popup is open. The same value is compared while the clock must stand still
        // and again at the end, when it must have fallen.
        const int frozen = Scene().currentLimit();
        Run(3.0);
        EXPECT_EQ(Scene().currentLimit(), frozen);

        switch (c.way) {
            case Way::ContinueButton: Press("ContinueButton"); break;
            case Way::SettingsButtonAgain: PressBoard("Canvas/SettingsButton"); break;
            case Way::ExitThenResume:
                Press("ExitButton");
                ASSERT_TRUE(WaitForTop("ExitGamePopup"));
                EXPECT_FALSE(Prefs().HasKey(kTimerKey)) << "still stopped while asking";
                Run(2.0);
                EXPECT_EQ(Scene().currentLimit(), frozen);
                Press("ResumeButton");
                break;
        }
        Run(0.6);
        EXPECT_EQ(Top(), "");
        EXPECT_TRUE(Prefs().HasKey(kTimerKey));
        // The settings button has to return to its own canvas, or the next press through this path
        // would not find it.
        EXPECT_NE(env->world().Find("BackgroundCanvas/SettingsButton"), nullptr);
        Run(3.0);
        // A whole three seconds of play, so the countdown must have dropped by at least one if it
        // runs again.
        EXPECT_LT(Scene().currentLimit(), frozen);
    }
}

TEST_F(LevelPopupsTest, BoosterStockFallsWithEachPlacementAndNeverBelowZero) {
    Fresh();
    Play(OneMoveLevel());
    Prefs().SetInt("num_boosters_2", 1);
    // The stock was changed behind the scene's back, so the scene is told to read it again; the
    // button's amount depends on it.
    Scene().SetPurchasableBoostersData();
    gf::GameObject& dynamite = *env->world().Find("BackgroundCanvas/BoosterBar/BoosterDynamite");
    EXPECT_TRUE(dynamite.FindChild("Amount")->ActiveSelf());

    PressBoard("BackgroundCanvas/BoosterBar/BoosterDynamite");
    ASSERT_TRUE(Scene().boosterMode());
    // Spent elsewhere meanwhile (a second device, a reset): placing cannot take it below 0.
    Prefs().SetInt("num_boosters_2", 0);
    env->TapCell(2, 0);
    Run(0.5);
    EXPECT_FALSE(Scene().boosterMode());
    // The default of -1 makes a missing key fail, so the 0 must really be stored.
    EXPECT_EQ(Prefs().GetInt("num_boosters_2", -1), 0);
    EXPECT_EQ(Scene().currentLimit(), 1) << "placing a booster uses no move";

    Prefs().SetInt("num_boosters_2", 2);
    Scene().SetPurchasableBoostersData();
    PressBoard("BackgroundCanvas/BoosterBar/BoosterDynamite");
    env->TapCell(0, 1);
    Run(0.5);
    EXPECT_EQ(Prefs().GetInt("num_boosters_2"), 1);
    EXPECT_TRUE(dynamite.FindChild("Amount")->ActiveSelf());
    // No refresh is requested this time: after the placement before it, the button must have kept
    // up with the stock by itself. This one takes the stock from 1 to 0, and the amount gives way
    // to the "More" sign.
    PressBoard("BackgroundCanvas/BoosterBar/BoosterDynamite");
    env->TapCell(1, 2);
    Run(0.5);
    EXPECT_EQ(Prefs().GetInt("num_boosters_2"), 0);
    EXPECT_FALSE(dynamite.FindChild("Amount")->ActiveSelf());
    EXPECT_TRUE(dynamite.FindChild("More")->ActiveSelf());

    // With none left the button offers to buy one.
    PressBoard("BackgroundCanvas/BoosterBar/BoosterDynamite");
    // The press must not arm a booster that is not there; it opens the popup that sells one.
    EXPECT_FALSE(Scene().boosterMode());
    EXPECT_TRUE(WaitForTop("BuyBoostersPopup"));
}

// The popup sells a single booster, while the configuration prices a bundle, so the price per
// booster is the cost divided by the amount. When the coins fall short, neither coins nor stock
// may change.
TEST_F(LevelPopupsTest, BuyingABoosterPaysOnePriceForOneOrChangesNothing) {
    struct Case {
        const char* name;
        const char* configuration;
        int coins;
        bool coinShop;
        int coinsAfter;
        int stockAfter;
        const char* top;
    };
    // 250 coins for 2 boosters makes 125 for one, so 125 coins are just enough and leave 0. An
    // amount of 0 cannot be divided by, so the whole 300 is charged and one booster is still
    // given.
    const std::vector<Case> cases{
        {"a purchase priced per booster", R"(, "ingameBoosterCost": {"Dynamite": 250},
            "ingameBoosterAmount": {"Dynamite": 2})", 125, false, 0, 1, ""},
        {"more coins than the price", R"(, "ingameBoosterCost": {"Dynamite": 300})", 1000, false, 700, 1, ""},
        {"too few coins", R"(, "ingameBoosterCost": {"Dynamite": 300})", 299, true, 299, 0, "BuyCoinsPopup"},
        {"too few coins, no shop", R"(, "ingameBoosterCost": {"Dynamite": 300})", 299, false, 299, 0,
         "BuyBoostersPopup"},
        {"a purchase that gives none costs its whole price", R"(, "ingameBoosterCost": {"Dynamite": 300},
            "ingameBoosterAmount": {"Dynamite": 0})", 300, false, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.configuration, c.coinShop);
        Play(OneMoveLevel());
        Prefs().SetInt("num_boosters_2", 0);
        Prefs().SetInt("num_coins", c.coins);
        // With the stock at 0 the button opens the shop popup when pressed, where a stock above 0
        // would arm the booster.
        Scene().SetPurchasableBoostersData();
        PressBoard("BackgroundCanvas/BoosterBar/BoosterDynamite");
        ASSERT_TRUE(WaitForTop("BuyBoostersPopup"));
        Press("BuyButton");
        Run(0.6);
        EXPECT_EQ(CoinsSystem::Coins(), c.coinsAfter);
        EXPECT_EQ(Prefs().GetInt("num_boosters_2"), c.stockAfter);
        EXPECT_EQ(Top(), c.top);
        gf::GameObject& dynamite = *env->world().Find("BackgroundCanvas/BoosterBar/BoosterDynamite");
        // The board's button must agree with the stock: an amount after a purchase, none after a
        // refused one.
        EXPECT_EQ(dynamite.FindChild("Amount")->ActiveSelf(), c.stockAfter > 0);
        if (c.coinShop) {
            Scene().TopPopup()->GetComponent<Popup>()->Close();
            ASSERT_TRUE(WaitForTop("BuyBoostersPopup"));
            // Coming back from the coin shop, the popup must be tied to the same booster again,
            // number 2 as in the stock's key, or a purchase would go to another one.
            EXPECT_EQ(TopAs<BuyBoostersPopup>()->buyButton, Scene().Boosters().BoosterButton(2));
        }
    }
}

TEST_F(LevelPopupsTest, TheWinPopupShowsTheStarsEarnedAndOffersNoEmptyDouble) {
    Fresh();
    TestLevel level = OneMoveLevel();
    // Only the goal that the first tap meets is left, so the single move wins the level.
    level.goals = R"([{"$type": "CollectBlockGoal", "blockType": "Block1", "amount": 2}])";
    level.score1 = 10;
    level.score2 = 20;
    // The score for two blocks reaches 20 but is nowhere near 100000, so exactly two stars are
    // earned and the third stays empty.
    level.score3 = 100000;
    Play(level);
    env->TapCell(0, 0);
    env->Settle();
    ASSERT_TRUE(WaitForTop("WinPopup"));
    auto* win = TopAs<WinPopup>();
    EXPECT_EQ(win->EarnedStars(), 2);
    EXPECT_EQ(win->star1->sprite().path, "UI/Star");
    EXPECT_EQ(win->star2->sprite().path, "UI/Star");
    EXPECT_EQ(win->star3->sprite().path, "UI/StarEmpty");
    // Time for the stars to finish appearing. An earned star must end at its full size, not part
    // of the way there.
    Run(1.5);
    for (gf::Image* star : {win->star1.Get(), win->star2.Get()}) {
        EXPECT_FLOAT_EQ(star->transform().LocalScale().x, 1.0f);
    }
    // The level pays no coins, so there is nothing to double.
    EXPECT_FALSE(win->doubleButton->ActiveInHierarchy());
    EXPECT_EQ(win->moves, 1);
}

}  // namespace
}  // namespace glintfall::testing
