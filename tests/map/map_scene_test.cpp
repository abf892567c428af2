#include <gtest/gtest.h>

#include <filesystem>

#include "core/animated_button.h"
#include "core/level_to_play.h"
#include "core/scene_transition.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "forge/timer_reduction/minus_timer_time_popup.h"
#include "forge/timer_reduction/time_booster_button.h"
#include "map/map_keys.h"
#include "map/order_popup_parts.h"
#include "map/order_data_controller.h"
#include "map/show_order_popup.h"
#include "map/story_popup.h"
#include "map/town_upgrade_popup.h"
#include "map/unlock_all_levels.h"
#include "map_env.h"

namespace glintfall {
namespace {

class MapSceneTest : public ::testing::Test {
protected:
    testing::MapEnv m;
    gf::Preferences& prefs() { return m.env.prefs(); }

    template <class T>
    T* Top() {
        gf::GameObject* top = m.TopPopup();
        return top ? top->GetComponent<T>() : nullptr;
    }
    void CloseTop() {
        if (Popup* p = Top<Popup>()) p->Close();
        m.Settle();
    }
    std::string CountdownText(int n) { return m.Timer(n).timerText->text(); }
};

TEST_F(MapSceneTest, AFirstVisitHasOnlyTheFirstOrderOpen) {
    m.OpenMap();
    EXPECT_EQ(m.Popups(), 0u);
    EXPECT_TRUE(m.Order(1).IsOpen());
    EXPECT_TRUE(m.Order(1).starsPanel->ActiveSelf());
    EXPECT_TRUE(m.Order(1).shine->ActiveSelf());
    for (int n : {2, 3, 4}) {
        EXPECT_FALSE(m.Order(n).IsOpen()) << n;
        EXPECT_FALSE(m.CountdownShown(n)) << n;
        EXPECT_FALSE(m.Order(n).starsPanel->ActiveSelf()) << n;
        EXPECT_FALSE(m.Order(n).gameObject().GetComponent<AnimatedButton>()->interactable) << n;
    }
    // Nothing won yet: the level buttons keep their built look and react.
    EXPECT_FALSE(m.Level(5).isLocked);
}

TEST_F(MapSceneTest, LevelButtonsBelowTheNextLevelOpenTheRestDimmed) {
    prefs().SetInt("next_level", 5);
    prefs().SetInt("trueLevelStarskey2", 2);
    m.OpenMap();
    for (int n = 1; n <= 7; ++n) {
        LevelButton& level = m.Level(n);
        EXPECT_EQ(level.isLocked, n >= 5) << n;
        EXPECT_FLOAT_EQ(level.buttonImage->color.a, n >= 5 ? 0.6f : 1.0f) << n;
        EXPECT_EQ(level.star1->ActiveSelf(), n < 5) << n;
    }
    EXPECT_EQ(m.Level(2).star2->GetComponent<gf::Image>()->sprite().path, "UI/Star");
    EXPECT_EQ(m.Level(2).star3->GetComponent<gf::Image>()->sprite().path, "UI/StarEmpty");
    // A locked level does nothing when tapped.
    m.Level(6).OnButtonPressed();
    m.Settle();
    EXPECT_EQ(m.Popups(), 0u);
    m.Level(4).OnButtonPressed();
    m.Settle();
    ASSERT_EQ(m.Popups(), 1u);
    EXPECT_EQ(m.TopPopup()->Name(), "StartGamePopup");
}

// The whole first order: the win reopens it, it pays once, the next wait runs on the wall clock.
TEST_F(MapSceneTest, ACompleteOrderPaysOnceAndStartsTheNextWait) {
    m.Won(1, 2);
    prefs().SetInt("activeOrderNumberkey", 1);
    prefs().SetInt("num_coins", 600);
    const int before = m.Coins();
    m.OpenMap();
    ASSERT_EQ(m.Popups(), 1u);
    ShowOrderPopUp* popup = Top<ShowOrderPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Paid());
    EXPECT_EQ(m.Coins(), before + 200);
    EXPECT_EQ(prefs().GetInt("orderpopuprewardgivenkey1"), 1);
    EXPECT_FALSE(prefs().HasKey("level_stars_1"));
    EXPECT_EQ(prefs().GetInt("trueLevelStarskey1"), 2);
    EXPECT_EQ(prefs().GetInt("nextOrderButtonppkeyxx"), 2);
    EXPECT_EQ(prefs().GetInt("activeOrderNumberkey"), 0);
    EXPECT_FALSE(prefs().HasKey("PlayerFreeSpinsAmountKey"));
    // Order 2 waits its two minutes; its wait is the one saved record.
    EXPECT_TRUE(prefs().HasKey("lastOpenTimeOrderTimer2"));
    EXPECT_TRUE(m.HasOrderRecord());
    CloseTop();
    EXPECT_TRUE(m.CountdownShown(2));
    EXPECT_EQ(CountdownText(2), "2m 00s");
    m.Pass(90);
    EXPECT_EQ(CountdownText(2), "0m 30s");
    EXPECT_EQ(m.Timer(2).timerText->color, m.Timer(2).importantColor);
    m.Pass(31);
    EXPECT_EQ(prefs().GetInt("OrderButtonKeyxx2"), 2);
    EXPECT_TRUE(m.Order(2).IsOpen());
    EXPECT_FALSE(m.CountdownShown(2));
    EXPECT_TRUE(m.Order(2).shine->ActiveSelf());
}

// The pay-out shows: the bobbing coin, and one coin per star flying out of the pile with a sparkle.
TEST_F(MapSceneTest, APayoutSparklesAsItsCoinsFly) {
    m.Won(1, 2);
    prefs().SetInt("activeOrderNumberkey", 1);
    m.env.world().LoadSceneNow(LevelScene::kSceneName);
    OrderRewardPanel* panel = nullptr;
    for (int i = 0; i < 60 && !(panel && panel->flyCoins[0]->gameObject().ActiveInHierarchy()); ++i) {
        if (gf::SaveFileStore* store = m.env.engine().Service<gf::SaveFileStore>()) store->Flush();
        m.Frames(1);
        if (ShowOrderPopUp* popup = Top<ShowOrderPopUp>()) panel = popup->rewardPanel.Get();
    }
    ASSERT_NE(panel, nullptr);
    m.Frames(2);
    EXPECT_TRUE(panel->gameObject().FindChild("CoinRoom")->FindChild("Coin")->ActiveInHierarchy());
    for (size_t i = 0; i < 3; ++i) {
        OrderCoinFly* coin = panel->flyCoins[i].Get();
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->gameObject().ActiveInHierarchy(), i < 2) << i;
        if (i < 2) {
            EXPECT_GT(coin->vFXController.Get() ? coin->vFXController->LivePieces() : 0u, 0u) << i;
        }
    }
}

TEST_F(MapSceneTest, ARepeatedPaymentIsHalvedAndStartsNoNewWait) {
    m.Won(1, 3);
    m.OpenMap();
    ASSERT_EQ(m.Popups(), 1u);
    EXPECT_EQ(prefs().GetInt("PlayerFreeSpinsAmountKey"), 1);
    EXPECT_EQ(prefs().GetInt("playerFreeSpinskey1"), 1);
    EXPECT_TRUE(Top<ShowOrderPopUp>()->starWall->spinsButtons->gameObject().ActiveSelf());
    const std::string firstWait = prefs().GetString("lastOpenTimeOrderTimer2");
    CloseTop();
    m.Pass(10);
    const int before = m.Coins();
    // Replayed with three stars again: half of 301, and no second spin.
    prefs().SetInt("level_stars_1", 3);
    m.Order(1).OnShowOrder();
    m.Settle();
    ASSERT_EQ(m.Popups(), 1u);
    EXPECT_EQ(m.Coins(), before + 150);
    EXPECT_EQ(prefs().GetInt("PlayerFreeSpinsAmountKey"), 1);
    EXPECT_FALSE(Top<ShowOrderPopUp>()->starWall->spinsButtons->gameObject().ActiveSelf());
    EXPECT_EQ(prefs().GetString("lastOpenTimeOrderTimer2"), firstWait);
}

// Checking a paid order (as the first order's guide asks) shows it once; later arrivals leave it shut,
// and a request saved for a paid order by an earlier version is dropped.
TEST_F(MapSceneTest, APaidOrderLookedAtDoesNotReopenOnArrival) {
    m.Won(1, 2);
    prefs().SetInt("activeOrderNumberkey", 1);
    m.OpenMap();
    ASSERT_EQ(m.Popups(), 1u);
    CloseTop();
    m.Order(1).OnShowOrder();
    m.Settle();
    ASSERT_EQ(m.Popups(), 1u);
    CloseTop();
    EXPECT_EQ(prefs().GetInt("activeOrderNumberkey"), 0);
    m.OpenMap();
    EXPECT_EQ(m.Popups(), 0u);

    prefs().SetInt("activeOrderNumberkey", 1);
    m.OpenMap();
    EXPECT_EQ(m.Popups(), 0u);
    EXPECT_EQ(prefs().GetInt("activeOrderNumberkey"), 0);
    // An unpaid order asked for still opens on arrival.
    prefs().SetInt("OrderButtonKeyxx2", 2);
    m.Order(2).OnShowOrder();
    m.Settle();
    CloseTop();
    m.OpenMap();
    ASSERT_EQ(m.Popups(), 1u);
    EXPECT_EQ(Top<ShowOrderPopUp>()->orderNumber, 2);
}

// Before any star an order says what three stars pay; with some stars, what it would pay now.
TEST_F(MapSceneTest, AnOrderWithoutStarsShowsWhatItCanPay) {
    prefs().SetInt("OrderButtonKeyxx2", 2);
    m.OpenMap();
    struct Case {
        int order;
        int level2Stars;
        const char* shown;
    };
    for (const Case& c : {Case{1, 0, "up to 301"}, Case{2, 0, "up to 450"}, Case{2, 2, "150"}}) {
        prefs().SetInt("level_stars_2", c.level2Stars);
        m.Order(c.order).OnShowOrder();
        m.Settle();
        ShowOrderPopUp* popup = Top<ShowOrderPopUp>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->rewardPanel->rewardAmount->text(), c.shown) << c.order << " " << c.level2Stars;
        CloseTop();
    }
}

TEST_F(MapSceneTest, AnIncompleteWallPaysNothingAndShowsTheRewardFaded) {
    prefs().SetInt("OrderButtonKeyxx2", 2);
    m.Won(2, 3);  // level 3 still unplayed
    prefs().SetInt("activeOrderNumberkey", 2);
    prefs().SetInt("num_coins", 600);
    const int before = m.Coins();
    m.OpenMap();
    ASSERT_EQ(m.Popups(), 1u);
    ShowOrderPopUp* popup = Top<ShowOrderPopUp>();
    EXPECT_FALSE(popup->Paid());
    EXPECT_EQ(m.Coins(), before);
    EXPECT_EQ(prefs().GetInt("level_stars_2"), 3);
    EXPECT_FLOAT_EQ(popup->rewardPanel->image->color.a, 0.6f);
    // The unplayed slot shines with three grey stars.
    EXPECT_TRUE(popup->secondLvlButton->shine->ActiveSelf());
    EXPECT_EQ(popup->secondLvlButton->firstStar->sprite().path, "UI/StarEmpty");
    EXPECT_FALSE(popup->thirdlvlButton->IsUsed());
}

TEST_F(MapSceneTest, OnlyTheFirstOfTwoCompleteOrdersOpensAtStart) {
    prefs().SetInt("OrderButtonKeyxx4", 4);
    m.Won(1, 1);
    for (int level : {5, 6, 7}) m.Won(level, 2);
    m.OpenMap();
    ASSERT_EQ(m.Popups(), 1u);
    EXPECT_EQ(Top<ShowOrderPopUp>()->orderNumber, 1);
    EXPECT_EQ(prefs().GetInt("level_stars_5"), 2);
}

// Order 2 is gated by the town: its payment starts no wait, the upgrade does.
TEST_F(MapSceneTest, ATownGateHoldsTheNextOrderUntilTheUpgradeIsBought) {
    prefs().SetInt("OrderButtonKeyxx2", 2);
    m.Won(2, 2);
    m.Won(3, 2);
    prefs().SetInt("num_coins", 600);
    m.OpenMap();
    ASSERT_EQ(m.Popups(), 1u);
    EXPECT_TRUE(Top<ShowOrderPopUp>()->Paid());
    EXPECT_EQ(m.Coins(), 900);
    EXPECT_EQ(prefs().GetInt("UpgradeTownKey1"), 1);
    EXPECT_FALSE(prefs().HasKey("lastOpenTimeOrderTimer3"));
    CloseTop();
    EXPECT_FALSE(m.CountdownShown(3));
    EXPECT_FALSE(m.Town(1).isLocked);
    EXPECT_TRUE(m.Town(1).smoke->ActiveSelf());
    EXPECT_TRUE(m.Town(1).hand->ActiveSelf());

    m.Town(1).OnUpgradeTown();
    m.Settle();
    TownUpgradepopup* town = Top<TownUpgradepopup>();
    ASSERT_NE(town, nullptr);
    EXPECT_TRUE(town->upgradeTown->ActiveSelf());
    EXPECT_EQ(town->upgradePriceText->text(), "500");
    town->OnTownUpgrade();
    EXPECT_EQ(prefs().GetInt("CurrentStoryStage"), 1);
    EXPECT_EQ(m.Coins(), 400);
    EXPECT_TRUE(prefs().HasKey("lastOpenTimeOrderTimer3"));
    EXPECT_TRUE(town->toTown->ActiveSelf());
    // A second tap buys nothing more.
    town->OnTownUpgrade();
    EXPECT_EQ(m.Coins(), 400);
    // The new stage's story opens over the upgrade, once.
    m.Settle();
    ASSERT_EQ(m.Popups(), 2u) << "top: " << (m.map() ? m.map()->TopPopupName() : "");
    ASSERT_NE(Top<StroyPopup>(), nullptr);
    EXPECT_EQ(Top<StroyPopup>()->buildingImage->sprite().path, "Story/Village");
    CloseTop();
    CloseTop();
    EXPECT_TRUE(m.CountdownShown(3));
    EXPECT_EQ(CountdownText(3), "4m 00s");
    EXPECT_TRUE(m.map()->toTown->ActiveSelf());
    // The hand showed on the first visit after the unlock only.
    m.OpenMap();
    EXPECT_FALSE(m.Town(1).hand->ActiveSelf());
}

TEST_F(MapSceneTest, TooFewCoinsForTheTownShowTheHintFirst) {
    prefs().SetInt("UpgradeTownKey1", 1);
    prefs().SetInt("num_coins", 100);
    m.OpenMap();
    m.Town(1).OnUpgradeTown();
    m.Settle();
    TownUpgradepopup* town = Top<TownUpgradepopup>();
    ASSERT_NE(town, nullptr);
    EXPECT_FALSE(town->dialogue->ActiveSelf());
    town->OnTownUpgrade();
    EXPECT_TRUE(town->dialogue->ActiveSelf());
    EXPECT_EQ(prefs().GetInt("CurrentStoryStage"), 0);
    EXPECT_EQ(m.Coins(), 100);
}

// Quitting and starting again: the countdown goes on from the wall clock; a clock set back shows at
// most the full wait and gains nothing once it is set forward again.
TEST_F(MapSceneTest, TheWaitRunsOnTheWallClockAcrossRestartsAndClockChanges) {
    m.Won(1, 1);
    m.OpenMap();
    CloseTop();
    ASSERT_EQ(CountdownText(2), "2m 00s");
    m.Restart();
    m.clock->Advance(50);
    m.OpenMap();
    ASSERT_TRUE(m.CountdownShown(2));
    EXPECT_EQ(CountdownText(2), "1m 10s");

    m.clock->Advance(-3600);
    m.Frames(3);
    EXPECT_EQ(CountdownText(2), "2m 00s");
    m.Restart();
    m.OpenMap();
    EXPECT_EQ(CountdownText(2), "2m 00s");
    EXPECT_FALSE(prefs().HasKey("OrderButtonKeyxx2"));
    // Forward again past where it was: 110 s of the wall clock have passed since the start, no more.
    m.clock->Advance(3600 + 60);
    m.Frames(3);
    EXPECT_EQ(CountdownText(2), "0m 10s");
}

// One saved wait for all orders: a timer that resumes reads the record saved last.
TEST_F(MapSceneTest, AResumedTimerReadsTheOneSavedWait) {
    m.Won(1, 1);
    m.OpenMap();
    CloseTop();
    // Order 4's wait replaces order 2's record while order 2 still counts down.
    m.Order(4).StartTimer();
    m.Settle();
    m.Restart();
    m.OpenMap();
    EXPECT_EQ(CountdownText(2), "1m 00s");
    EXPECT_EQ(CountdownText(4), "1m 00s");
}

TEST_F(MapSceneTest, TimeBoostersShortenTheWaitOneBoosterEach) {
    m.OpenMap();
    m.Order(3).StartTimer();  // a four-minute wait
    m.Settle();
    prefs().SetInt("timeBooster1PPK", 3);
    prefs().SetInt("timeBooster5PPK", 1);
    m.Timer(3).OnTimerPressed();
    m.Settle();
    // The first opening explains the boosters once, in the story popup on top.
    ASSERT_EQ(m.Popups(), 2u);
    ASSERT_NE(Top<StroyPopup>(), nullptr);
    EXPECT_TRUE(Top<StroyPopup>()->journeymanIcon->ActiveSelf());
    EXPECT_EQ(prefs().GetInt("firstTimeMinusTimePopup"), 1);
    CloseTop();
    MinusTimerTimePopup* popup = Top<MinusTimerTimePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->timeText->text(), "4m 00s");
    EXPECT_TRUE(popup->boosterButton1->countPanel->ActiveSelf());
    EXPECT_TRUE(popup->boosterButton3->plusIcon->ActiveSelf());

    // A second tap while the first waits for the store is refused: one booster pays for one reduction.
    popup->TryReduceTime(TimeBoosterType::Time1);
    EXPECT_TRUE(popup->IsReducing());
    popup->TryReduceTime(TimeBoosterType::Time1);
    m.Settle();
    EXPECT_EQ(prefs().GetInt("timeBooster1PPK"), 2);
    for (int i = 0; i < 2; ++i) {
        popup->TryReduceTime(TimeBoosterType::Time1);
        m.Settle();
    }
    EXPECT_EQ(prefs().GetInt("timeBooster1PPK"), 0);
    EXPECT_TRUE(popup->boosterButton1->plusIcon->ActiveSelf());
    ASSERT_TRUE(OrderDataController::Instance().OrderData);
    EXPECT_EQ(OrderDataController::Instance().OrderData->TimeWallInMs(), 60000u);
    EXPECT_EQ(CountdownText(3), "1m 00s");

    // Five minutes off a one-minute wait: the order opens and the popup goes.
    popup->TryReduceTime(TimeBoosterType::Time5);
    m.Settle();
    m.clock->Advance(0.01);
    m.Settle();
    EXPECT_EQ(prefs().GetInt("timeBooster5PPK"), 0);
    EXPECT_EQ(m.Popups(), 0u);
    EXPECT_TRUE(m.Order(3).IsOpen());
}

TEST_F(MapSceneTest, WithoutBoostersTheTimerOffersThemAndExplainsOnlyOnce) {
    prefs().SetInt("firstTimeMinusTimePopup", 1);
    m.OpenMap();
    m.Order(3).StartTimer();
    m.Settle();
    m.Timer(3).OnTimerPressed();
    m.Settle();
    ASSERT_EQ(m.Popups(), 1u);
    MinusTimerTimePopup* popup = Top<MinusTimerTimePopup>();
    ASSERT_NE(popup, nullptr);
    popup->TryReduceTime(TimeBoosterType::Time10);
    m.Settle();
    ASSERT_EQ(m.Popups(), 2u);
    EXPECT_EQ(m.TopPopup()->Name(), "BuyBoostersPopup");
    prefs().SetInt("timeBooster10PPK", 1);  // as a purchase there would
    CloseTop();
    EXPECT_EQ(popup->boosterButton3->countText->text(), "1");
    EXPECT_TRUE(popup->boosterButton3->countPanel->ActiveSelf());
    EXPECT_EQ(OrderDataController::Instance().OrderData->TimeWallInMs(), 240000u);
}

// A map many screens tall: twelve orders of three levels each, each waiting a minute.
void WriteTallMap(testing::MapEnv& m) {
    std::string orders = R"({"orders": [)";
    for (int n = 1; n <= 12; ++n)
        orders += (n > 1 ? "," : "") + std::string(R"({"orderNumber": )") + std::to_string(n) +
                  R"(, "orderType": "ring1", "levels": [1, 2, 3], "minStarsNumber": 1,
                   "rewards": {"oneStar": 1, "twoStar": 2, "threeStar": 3}, "msToWait": 60000})";
    m.env.assets.Write("map_orders.json", orders + "]}");
}

TEST_F(MapSceneTest, AWaitOutOfViewStillEnds) {
    WriteTallMap(m);
    m.OpenMap();
    // The top of the map is out of view, and its part of the scene is switched off.
    ASSERT_FALSE(m.Order(12).gameObject().ActiveInHierarchy());
    m.Order(12).StartTimer();
    m.Settle();
    m.Pass(61);
    EXPECT_EQ(prefs().GetInt("OrderButtonKeyxx12"), 12);
    EXPECT_TRUE(m.Order(12).IsOpen());
}

TEST_F(MapSceneTest, TheMapStartsWithTheNextOrderInView) {
    WriteTallMap(m);
    prefs().SetInt("nextOrderButtonppkeyxx", 9);
    m.OpenMap();
    const gf::Rect rect = gf::EnsureRectTransform(m.Order(9).gameObject()).ScreenRect();
    EXPECT_GT(rect.Center().y, 150.0f);
    EXPECT_LT(rect.Center().y, 1130.0f);
}

TEST_F(MapSceneTest, TheMapScrollsUpToTheNextOrderButNeverDown) {
    m.OpenMap();
    gf::RectTransform& content = gf::EnsureRectTransform(*m.map()->scrollView);
    const float bottom = content.anchoredPosition.y;
    EXPECT_GT(bottom, 0.0f);
    // An order that is not on the map: the last order button.
    prefs().SetInt("nextOrderButtonppkeyxx", 40);
    m.map()->ScrollToNextOrder();
    const float atLast = content.anchoredPosition.y;
    EXPECT_LT(atLast, bottom);
    prefs().SetInt("nextOrderButtonppkeyxx", 1);
    m.map()->ScrollToNextOrder();
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, atLast);
}

// The home's Play: the map opens with the next level's start popup, after what the arrival itself
// brings (a payment), and never for a level whose order still waits.
TEST_F(MapSceneTest, PlayFromHomeOffersTheNextLevelsStartPopup) {
    OfferLevelOnArrival(1);
    m.OpenMap();
    ASSERT_EQ(m.Popups(), 1u);
    EXPECT_EQ(m.TopPopup()->Name(), "StartGamePopup");
    EXPECT_EQ(TakeLevelOffer(), 0);
    CloseTop();
    m.OpenMap();
    EXPECT_EQ(m.Popups(), 0u) << "the plain map on the next arrival";

    // Level 1 won: order 1 pays first, then level 2's order is still waiting: no offer.
    m.Won(1, 2);
    prefs().SetInt("activeOrderNumberkey", 1);
    OfferLevelOnArrival(2);
    m.OpenMap();
    ASSERT_EQ(m.Popups(), 1u);
    EXPECT_NE(Top<ShowOrderPopUp>(), nullptr);
    CloseTop();
    m.Settle();
    EXPECT_EQ(m.Popups(), 0u);

    // An open order's level is offered once the arrival's payment (order 1 replayed) is put away.
    prefs().SetInt("OrderButtonKeyxx3", 3);
    prefs().SetInt("level_stars_1", 3);
    OfferLevelOnArrival(4);
    m.OpenMap();
    ASSERT_GE(m.Popups(), 1u);
    EXPECT_NE(Top<ShowOrderPopUp>(), nullptr);
    CloseTop();
    m.Settle();
    ASSERT_EQ(m.Popups(), 1u);
    EXPECT_EQ(m.TopPopup()->Name(), "StartGamePopup");
}

// Both ways from the map to the forge tell the transitions counter (its interstitial and analytics).
TEST_F(MapSceneTest, EveryWayToTheForgeIsCounted) {
    m.env.world().RegisterScene("ForgeScene", [](gf::Scene&) {});
    prefs().SetInt(map_keys::kStoryStage, 1);
    m.OpenMap();
    for (const char* path : {"Canvas/ToTownButton", "Canvas/BottomBar/Bar/ForgeButton"}) {
        std::vector<std::string> told;
        const gf::ConnectionId id =
            SceneTransition::onPerform.AddListener([&told](const std::string& scene) { told.push_back(scene); });
        gf::GameObject* button = m.env.world().FindAny(path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<AnimatedButton>()->onClick.Invoke();
        EXPECT_EQ(told, std::vector<std::string>{"ForgeScene"}) << path;
        SceneTransition::onPerform.RemoveListener(id);
        m.Settle(45);
        m.OpenMap();
    }
}

#if !GLINTFALL_DEVELOPER_CONTROLS
TEST_F(MapSceneTest, APlayersBuildHasNoHiddenControls) {
    m.OpenMap();
    EXPECT_EQ(m.env.world().FindAny("Canvas/TopBar/DevUnlockAll"), nullptr);
    EXPECT_EQ(m.env.world().FindAny("Canvas/TopBar/DevGold"), nullptr);
}
#else
TEST_F(MapSceneTest, TheUnlockControlNeedsThreeTapsWithinFiveSeconds) {
    m.OpenMap();
    UnlockAllLevels* cheats = m.env.world().FindObjectOfType<UnlockAllLevels>();
    ASSERT_NE(cheats, nullptr);
    cheats->OnUnlock();
    cheats->OnUnlock();
    m.Pass(6);
    cheats->OnUnlock();
    cheats->OnUnlock();
    EXPECT_FALSE(prefs().HasKey("OrderButtonKeyxx2"));
    m.Pass(6);
    for (int i = 0; i < 3; ++i) cheats->OnUnlock();
    EXPECT_EQ(prefs().GetInt("OrderButtonKeyxx1"), 1);
    EXPECT_EQ(prefs().GetInt("OrderButtonKeyxx99"), 99);
    EXPECT_TRUE(m.Order(4).IsOpen());

    const int before = m.Coins();
    for (int i = 0; i < 4; ++i) cheats->OnGold();
    EXPECT_EQ(m.Coins(), before + 15000);
}
#endif

}  // namespace
}  // namespace glintfall
