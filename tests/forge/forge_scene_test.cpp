#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/animated_button.h"
#include "core/core_module.h"
#include "home/home_module.h"
#include "economy/economy_module.h"
#include "forge/forge_module.h"
#include "game/game_module.h"
#include "services/services_module.h"
#include "core/glintfall_manager.h"
#include "core/popup.h"
#include "core/time_boosters.h"
#include "engine/core/prefab.h"
#include "engine/resources/resources.h"
#include "engine/storage/save_file_store.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "forge/box.h"
#include "forge/external_timer.h"
#include "forge/idle_zone_scene.h"
#include "forge/idle_zone_timer.h"
#include "forge/journeyman.h"
#include "forge/journeyman_data_controller.h"
#include "forge/journeyman_popup.h"
#include "forge/machine.h"
#include "forge/market_popup.h"
#include "support/economy_env.h"

namespace glintfall {
namespace {

// Searches of 1 and 10 minutes, one machine of an hour; level 2 costs 100 coins.
constexpr const char* kConfig = R"({
  "journeyman": {"timePeriods": [60000, 600000],
                 "rewardsPool": [{"rewardType": "Coins", "count": 50}, {"rewardType": "Dynamite", "count": 2}],
                 "levels": [{"lvl": 1, "levelPrice": 0, "poolLevel": 1}, {"lvl": 2, "levelPrice": 100, "poolLevel": 2}],
                 "rewardIcons": {"7": "UI/Coin", "5": "Game/Dynamite"}},
  "journeymanTimerId": 100, "checkPeriodInSeconds": 1,
  "machines": [{"name": "MetalMachine", "material": 0, "rewardBoosterType": 0, "timeWallTimeInMs": 3600000, "timerId": 101}]
})";

// The real forge scene on the real engine, preference store and save files, with a manual clock.
class ForgeSceneTest : public ::testing::Test {
protected:
    // Declared before the environment, so it is built first and destroyed last and still captures
    // what the engine logs while starting and shutting down.
    gf::LogCapture log;
    testing::EconomyEnv game;

    void SetUp() override {
        game.env.assets.Write("ForgeConfiguration.json", kConfig);
        // The time boosters' price list is a configuration asset of its own.
        game.env.assets.Write("time_boosters.json", R"({"timeBoosterAmount": [1, 1, 1], "timeBoosterCost": [40, 180, 320]})");
        game.env.assets.Write("Trans.txt", "Key;en;ru\nCollectK;Collect;Забрать\njourneymanGetReward;Collect;Забрать\n");
        game.Configure({}, "\"ingameBoosterAmount\": {\"HorizontalBomb\": 2, \"VerticalBomb\": 2, \"Dynamite\": 1, \"ColorBomb\": 1}, ");
        Boot();
    }

    void Boot() {
        // As the game has it: the save files are records of the preference store, committed with its keys.
        game.env.engine().AddService(std::make_unique<gf::SaveFileStore>(game.env.prefs()));
        ASSERT_TRUE(InstallModules(game.env.engine(),
                                   {CoreModule(), HomeModule(), ServicesModule(), EconomyModule(), GameModule(), ForgeModule()},
                                   game.env.data.path()));
        // The coin shop belongs to another module; a bare page stands in for it.
        game.env.prefabs().Register("Popups/BuyCoinsPopup", gf::Prefab{"BuyCoinsPopup", [](gf::GameObject& root) {
                                        root.AddComponent<Popup>();
                                    }});
        game.StartGame();
        game.env.world().LoadSceneNow(IdleZoneScene::kSceneName);
        Settle();
    }
    void Restart() {
        game.env.Restart();
        Boot();
    }
    // Frames until file operations and popup animations are done; the wall clock stands still.
    void Settle(double seconds = 1.0) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05); ++i) {
            game.env.Frame(0.05);
            if (auto* saves = game.env.engine().Service<gf::SaveFileStore>()) saves->Flush();
        }
    }
    gf::GameObject& At(const std::string& path) {
        gf::GameObject* o = game.env.world().FindAny(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void Click(const std::string& path) {
        At(path).GetComponent<AnimatedButton>()->Click();
        Settle();
    }
    int Pref(const std::string& key) { return game.env.prefs().GetInt(key, 0); }
    bool RewardFileExists() { return game.env.prefs().GetRecord("J_RewardData.json").has_value(); }
    IdleZoneScene& Scene() { return *game.env.world().FindObjectOfType<IdleZoneScene>(); }
    void OpenJourneyman() {
        Scene().Journeymen()->OpenIdlePopup();
        Settle();
    }
    JourneymanPopup* JourneymanPopupOpen() { return game.env.world().FindObjectOfType<JourneymanPopup>(); }
};

// No timer has been started yet, and a timer without a start counts as ready, so both the machine
// and the journeyman have something to give. Collecting starts the machine's timer, which is saved
// as state 1 under its id, 101.
TEST_F(ForgeSceneTest, FirstVisitFindsEverythingWaitingAndCollectsOnce) {
    EXPECT_TRUE(At("Canvas/Machines/MetalMachine/Booster").ActiveSelf());
    const int boosters = Pref("num_boosters_0");
    Click("Canvas/Machines/MetalMachine/Booster");
    Machine* machine = At("Canvas/Machines/MetalMachine").GetComponent<Machine>();
    machine->GetBoosterButtonClickHandler();  // a second tap while it shrinks
    Settle();
    EXPECT_EQ(Pref("num_boosters_0"), boosters + 1);
    EXPECT_EQ(Pref("101state"), 1);
    EXPECT_FALSE(At("Canvas/Machines/MetalMachine/Booster").ActiveSelf());

    OpenJourneyman();
    JourneymanPopup* popup = JourneymanPopupOpen();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->currentReward);
    // Level 1 has poolLevel 1, so the draw can reach only the first pool entry, 50 coins, and the
    // test needs no fixed random source.
    EXPECT_EQ(popup->currentReward->rewardType, JourneymanReward::Coins);
    EXPECT_TRUE(RewardFileExists());
    const int coins = Pref("num_coins");
    // Both calls come before any frame runs, so the first must block the second at once. Otherwise
    // the coins would rise by 100 and the search counter would reach 2.
    popup->GiveOutRewardButtonHandler();
    popup->GiveOutRewardButtonHandler();
    Settle();
    EXPECT_EQ(Pref("num_coins"), coins + 50);
    EXPECT_EQ(Pref("startTimerTime"), 1);
    EXPECT_FALSE(RewardFileExists());
    EXPECT_FALSE(popup->GetRewardButton()->interactable);
    // The second search lasts the second duration, the one it is measured against when the scene
    // opens again: the countdown does not jump.
    EXPECT_FLOAT_EQ(Scene().Journeymen()->timerReward->msWaitToOpen, 600000.0f);
}

// The clock moves in two steps. After 61 seconds the first duration of 60 would be over but the
// second of 600 is not, so 539 seconds must remain. After 3600 more, both the search and the hour
// of production have ended.
TEST_F(ForgeSceneTest, ProductionAndSearchesGoOnAcrossARestart) {
    Click("Canvas/Machines/MetalMachine/Booster");
    OpenJourneyman();
    JourneymanPopupOpen()->GiveOutRewardButtonHandler();
    Settle();
    const int boosters = Pref("num_boosters_0");

    Restart();
    EXPECT_FALSE(At("Canvas/Machines/MetalMachine/Booster").ActiveSelf());
    // The second search lasts the second duration, also once the scene opens again.
    game.clock->Advance(61);
    Restart();
    EXPECT_NEAR(Scene().Journeymen()->timerReward->RemainingSeconds(), 600.0f - 61.0f, 1.0f);
    OpenJourneyman();
    EXPECT_FALSE(JourneymanPopupOpen()->currentReward);
    Scene().CloseCurrentPopup();
    Settle();

    game.clock->Advance(3600);
    Restart();
    EXPECT_TRUE(At("Canvas/Machines/MetalMachine/Booster").ActiveSelf());
    Click("Canvas/Machines/MetalMachine/Booster");
    EXPECT_EQ(Pref("num_boosters_0"), boosters + 1);
    OpenJourneyman();
    ASSERT_TRUE(JourneymanPopupOpen()->currentReward);
}

TEST_F(ForgeSceneTest, AFileLeftByAKillAfterTheCollectIsNotGivenAgain) {
    OpenJourneyman();
    ASSERT_TRUE(JourneymanPopupOpen()->currentReward);
    // As if the collect had been committed without the file's deletion (a store of an earlier version,
    // which kept them apart).
    const std::string stale = R"({"rewardType": 7, "count": 50, "search": 0})";
    game.env.prefs().SetInt("num_coins", Pref("num_coins") + 50);
    game.env.prefs().SetInt("startTimerTime", 1);
    Scene().Journeymen()->timerReward->StartTimer(600000.0f);
    Settle();
    Restart();
    game.env.prefs().SetRecord("J_RewardData.json", stale);
    ASSERT_TRUE(game.env.prefs().Save());
    game.clock->Advance(601);
    Restart();
    OpenJourneyman();
    JourneymanPopup* popup = JourneymanPopupOpen();
    ASSERT_TRUE(popup->currentReward);
    // A fresh draw for search 1 replaced the stale file.
    const std::string text = game.env.prefs().GetRecord("J_RewardData.json").value_or("");
    EXPECT_NE(text.find("\"search\":1"), std::string::npos) << text;
}

TEST_F(ForgeSceneTest, APendingRewardSurvivesAnUpgradeAndTheCoinShopOpensWhenShort) {
    OpenJourneyman();
    // Taken as a copy, because the popup that owns the reward is closed and opened again before
    // the comparison.
    const RewardPoolItem pending = *JourneymanPopupOpen()->currentReward;

    struct Case {
        int coins;
        int coinsAfter;
        int levelAfter;
        bool shop;
    };
    // The next level costs 100. With 99 coins nothing is charged, the level stays 0 and the shop
    // opens; with 120 the level becomes 1 and 20 are left. The refused case comes first because
    // the accepted one uses up the last level.
    for (const Case c : {Case{99, 99, 0, true}, Case{120, 20, 1, false}}) {
        game.env.prefs().SetInt("num_coins", c.coins);
        JourneymanPopupOpen()->ShowInfoPopup();
        Settle();
        JourneymanInfoPopup* info = game.env.world().FindObjectOfType<JourneymanInfoPopup>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->price, 100);
        info->UpgradeButtonClickHandler();
        Settle();
        EXPECT_EQ(Pref("num_coins"), c.coinsAfter) << c.coins;
        EXPECT_EQ(Pref("journeymanLvl"), c.levelAfter) << c.coins;
        EXPECT_EQ(game.env.world().Find("Canvas/BuyCoinsPopup") != nullptr, c.shop) << c.coins;
        // Closes whatever the upgrade left open, one popup at a time, until the journeyman popup
        // is found or none remains, so both cases go on from the same state.
        while (Scene().OpenPopupCount() > 0 && !JourneymanPopupOpen()) {
            Scene().CloseCurrentPopup();
            Settle();
        }
        if (!JourneymanPopupOpen()) OpenJourneyman();
    }
    // Reopened at the top level: the pending reward is the one drawn before, and no upgrade is offered.
    JourneymanPopup* popup = JourneymanPopupOpen();
    ASSERT_TRUE(popup->currentReward);
    // Level 2 also reaches the Dynamite entry, so a new draw at this point could differ from the
    // saved one.
    EXPECT_EQ(*popup->currentReward, pending);
    EXPECT_FALSE(popup->upgradeButton0->interactable);
    EXPECT_FALSE(popup->upgradePriceText->gameObject().ActiveSelf());
}

TEST_F(ForgeSceneTest, MarketCountsFollowAPurchase) {
    game.env.prefs().SetInt("num_coins", 1000);
    Scene().OpenPopup(MarketPopup::kPath, true);
    Settle();
    MarketPopup* market = game.env.world().FindObjectOfType<MarketPopup>();
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->buyTimeBooster5Button->amount, 0);  // never written
    // Every card says what it costs, as the purchase popup will charge it.
    EXPECT_EQ(market->buyTimeBooster5Button->priceText->text(),
              std::to_string(TimeBoostersCostsAmounts::Shipped().Cost(TimeBoosterType::Time5)));
    EXPECT_EQ(market->buyBooster4Button->priceText->text(),
              std::to_string(GlintfallManager::instance->gameConfig.BoosterPrice(BoosterType::ColorBomb)));
    EXPECT_NE(market->buyBooster4Button->price, 0);
    market->OnBoosterButtonPressed(5);
    Settle();
    Click("Canvas/BuyBoostersPopup/BuyButton");
    EXPECT_EQ(Pref("timeBooster5PPK"), 1);
    EXPECT_EQ(market->buyTimeBooster5Button->amount, 1);
    const int bombs = Pref("num_boosters_2");
    market->OnBoosterButtonPressed(2);
    Settle();
    Click("Canvas/BuyBoostersPopup/BuyButton");
    EXPECT_EQ(market->buyBooster3Button->amount, bombs + 1);
}

// Spins are set before the popup opens, and 0 must disable the roulette button. Nothing is
// collected in this test, so the journeyman stays ready in both rounds.
TEST_F(ForgeSceneTest, BoxShowsSpinsAndTheSearchState) {
    for (int spins : {3, 0}) {
        game.env.prefs().SetInt("PlayerFreeSpinsAmountKey", spins);
        At("Canvas/Box").GetComponent<Box>()->OpenBoxPopup();
        Settle();
        BoxPopup* box = game.env.world().FindObjectOfType<BoxPopup>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->spinsCountText->text(), "Spins - " + std::to_string(spins));
        EXPECT_EQ(box->ToRolette()->interactable, spins > 0);
        // The journeyman's first search is over: the ready marker shows.
        EXPECT_TRUE(box->externalTimer->onReadyIndicator->ActiveSelf());
        EXPECT_FALSE(box->externalTimer->onUpdateIndicator->ActiveSelf());
        // Closed before the next round, so that the search by type finds the popup opened with the
        // new count.
        box->Close();
        Settle();
    }
}

}  // namespace
}  // namespace glintfall
