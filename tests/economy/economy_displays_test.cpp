/*
 * Checks what the player sees of coins and lives: the two bars, the popup that refills lives and
 * the grouping of digits. Start builds a fresh game from a configuration, then a canvas with both
 * bars tied to one scene controller, which also opens the popups. Tests change the balance through
 * the game's systems or by tapping, let time pass, and read the labels back by their object path.
 * What matters is often whether a label changes at once or only after time has passed, so the
 * places where a test does not let time pass are deliberate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base_scene.h"
#include "core/popup.h"
#include "core/ui_factory.h"
#include "economy/buy_coins_bar.h"
#include "economy/buy_lives_bar.h"
#include "economy/buy_lives_popup.h"
#include "economy/economy_templates.h"
#include "economy/ui_feedback.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "support/economy_env.h"

namespace glintfall {
namespace {

using testing::EconomyEnv;

// A map-like scene: a canvas with the coins and lives bars, the scene controller that opens popups.
class EconomyDisplaysTest : public ::testing::Test {
protected:
    gf::LogCapture log;
    EconomyEnv game;
    // These three point into the world that Start builds, so each call to Start sets them anew.
    BaseScene* scene = nullptr;
    BuyCoinsBar* coinsBar = nullptr;
    BuyLivesBar* livesBar = nullptr;

    // The configuration and the prefabs go in before StartGame, and the bars are built after it,
    // when there are balances to show.
    void Start(const EconomyEnv::Config& config, bool withCoinShop) {
        game.Configure(config);
        // Clears what an earlier game saved, so that the initial amounts of this configuration
        // apply.
        game.env.prefs().DeleteAll();
        game.env.prefabs().Register(BuyLivesPopup::kPath, BuyLivesPopup::Template());
        // Without the shop its path stays unregistered, which is how the tests get a game whose
        // shop cannot open.
        if (withCoinShop) {
            // What the shop is does not matter here, only that the flow reaches it and comes back.
            game.env.prefabs().Register("Popups/BuyCoinsPopup", gf::Prefab{"BuyCoinsPopup", [](gf::GameObject& root) {
                                                                   ui::Place(root, {0, 0}, {400, 400});
                                                                   root.AddComponent<gf::Image>();
                                                                   root.AddComponent<Popup>();
                                                               }});
        }
        game.StartGame();
        gf::GameObject& canvas = ui::CreateCanvas();
        scene = &game.env.world().CreateObject("LevelScene").AddComponent<BaseScene>();
        coinsBar = &BuildBuyCoinsBar(canvas, scene, {-190, 590});
        livesBar = &BuildBuyLivesBar(canvas, scene, {190, 590});
        // A frame of zero length gives the new objects an update without using up any of the
        // countdown.
        game.env.Frame(0.0);
    }

    std::string TopPopupName() {
        gf::GameObject* top = scene->TopPopup();
        return top ? top->Name() : "";
    }
    // Frames until the open popup count is `count` (popups load on later frames).
    void WaitForPopups(size_t count) {
        for (int i = 0; i < 10 && scene->OpenPopupCount() != count; ++i) game.Pass(0.1);
        game.Pass(0.5);  // the pop-in
    }
    // Null when nothing is open or when the top popup is of another kind.
    BuyLivesPopup* LivesPopup() {
        gf::GameObject* top = scene->TopPopup();
        return top ? top->GetComponent<BuyLivesPopup>() : nullptr;
    }
    const std::string& Text(gf::GameObject& root, const std::string& path) {
        return root.FindChild(path)->GetComponent<gf::Text>()->text();
    }
};

TEST_F(EconomyDisplaysTest, BarsFollowTheBalanceAndTheCountdown) {
    Start({.maxLives = 5, .timeToNextLife = 3909, .initialCoins = 12345, .initialLives = 3}, false);
    gf::GameObject& coins = coinsBar->gameObject();
    gf::GameObject& lives = livesBar->gameObject();
    EXPECT_EQ(Text(coins, "Amount"), FormatCoins(12345));
    EXPECT_EQ(Text(lives, "Heart/Lives"), "3");
    // 3909 s is 1 h 5 min 9 s; the label carries just the minutes and seconds.
    EXPECT_EQ(Text(lives, "NextLife"), "05:09");

    // No time passes before the check: a spend must show at once, 12345 - 12000 = 345.
    game.coins().SpendCoins(12000);
    EXPECT_EQ(Text(coins, "Amount"), "345");
    game.Pass(1.0);
    EXPECT_EQ(Text(lives, "NextLife"), "05:08");

    game.lives().RefillLives();
    EXPECT_EQ(Text(lives, "NextLife"), "FULL");
    EXPECT_EQ(Text(lives, "Heart/Lives"), "5");
    EXPECT_EQ(lives.FindChild("BuyButton")->GetComponent<gf::Image>()->sprite().path, "UI/Lock");
    // Full lives: the buy button opens nothing.
    game.env.Tap(*lives.FindChild("BuyButton"));
    // Waits for a popup that must not come. The full second gives a wrongly opened one time to
    // load and be counted.
    WaitForPopups(1);
    EXPECT_EQ(scene->OpenPopupCount(), 0u);

    for (int i = 0; i < 5; ++i) game.lives().RemoveLife();
    // Losses while a countdown runs show with its next second.
    game.Pass(1.0);
    EXPECT_EQ(Text(lives, "Heart/Lives"), "0");
    EXPECT_EQ(lives.FindChild("Heart")->GetComponent<gf::Image>()->sprite().path, "UI/HeartEmpty");
    game.env.Tap(*lives.FindChild("BuyButton"));
    WaitForPopups(1);
    EXPECT_EQ(TopPopupName(), "BuyLivesPopup");
}

// A gain counts up rather than jumping; with coins flying to the bar it waits and steps up as each lands.
TEST_F(EconomyDisplaysTest, TheCoinBarCountsUpAsFlyingCoinsLand) {
    Start({.initialCoins = 100}, false);
    gf::GameObject& coins = coinsBar->gameObject();
    game.coins().BuyCoins(600);
    // The purchase alone leaves the label at 100. It is strictly between 100 and 700 after 0.3 s
    // and has arrived by 0.8 s.
    EXPECT_EQ(Text(coins, "Amount"), "100");
    game.Pass(0.3);
    EXPECT_GT(coinsBar->Shown(), 100);
    EXPECT_LT(coinsBar->Shown(), 700);
    game.Pass(0.5);
    EXPECT_EQ(Text(coins, "Amount"), "700");

    // Both coins are announced before the purchase, so the bar holds the gain back for them. With
    // two in flight for 200 coins, each landing is worth 100: 700, 800, 900.
    coinsBar->CoinFlying();
    coinsBar->CoinFlying();
    game.coins().BuyCoins(200);
    game.Pass(1.5);
    EXPECT_EQ(coinsBar->Shown(), 700) << "nothing has landed yet";
    coinsBar->CoinLanded();
    game.Pass(0.4);
    EXPECT_EQ(coinsBar->Shown(), 800);
    coinsBar->CoinLanded();
    game.Pass(0.4);
    EXPECT_EQ(Text(coins, "Amount"), "900");

    // Coins that never land (their popup went) still end at the balance; a spend shows at once.
    coinsBar->CoinFlying();
    game.coins().BuyCoins(100);
    // The coin never lands, so the timeout has to release the gain. The extra second leaves time
    // to count from 900 up to 1000.
    game.Pass(BuyCoinsBar::kFlightTimeout + 1.0);
    EXPECT_EQ(coinsBar->Shown(), 1000);
    game.coins().SpendCoins(400);
    EXPECT_EQ(Text(coins, "Amount"), "600");
}

// Each row plays a whole game with 2 of 5 lives and a refill price of 600. The rows sit around
// that price: 600 is just enough and leaves 0, 1000 leaves 400, and 599 buys nothing and leads to
// the shop.
TEST_F(EconomyDisplaysTest, RefillingLivesPaysOrSendsThePlayerToTheShopAndBack) {
    struct Case {
        const char* name;
        int coins;
        bool coinShop;
        int livesAfter;
        int coinsAfter;
        const char* topPopup;
    };
    const std::vector<Case> cases{
        {"enough coins", 600, true, 5, 0, "BuyLivesPopup"},
        {"more than enough", 1000, false, 5, 400, "BuyLivesPopup"},
        {"one coin short", 599, true, 2, 599, "BuyCoinsPopup"},
        // No shop to go to: the lives popup stays, nothing is spent.
        {"short and no shop", 10, false, 2, 10, "BuyLivesPopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({.maxLives = 5, .timeToNextLife = 1800, .livesRefillCost = 600, .initialCoins = c.coins,
               .initialLives = 2},
              c.coinShop);
        scene->OpenPopup(BuyLivesPopup::kPath);
        WaitForPopups(1);
        BuyLivesPopup* popup = LivesPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Text(popup->gameObject(), "RefillButton/Cost"), "600");
        EXPECT_EQ(Text(popup->gameObject(), "NextLife"), "30:00");
        // With 2 lives, index 1 is the last full heart and index 2 the first empty one.
        EXPECT_EQ(popup->lifeImages[1]->sprite().path, "UI/Heart");
        EXPECT_EQ(popup->lifeImages[2]->sprite().path, "UI/HeartEmpty");

        game.env.Tap(*popup->gameObject().FindChild("RefillButton"));
        WaitForPopups(1);
        // Lives are read from the preference store, so the refill must have been saved and not
        // merely shown.
        EXPECT_EQ(game.env.prefs().GetInt("num_lives"), c.livesAfter);
        EXPECT_EQ(CoinsSystem::Coins(), c.coinsAfter);
        EXPECT_EQ(TopPopupName(), c.topPopup);
        // One popup, not two: the shop takes the place of the lives popup instead of lying on top
        // of it.
        EXPECT_EQ(scene->OpenPopupCount(), 1u);
        // The popup pointer is used again only in the rows where the refill worked, because there
        // the lives popup is still open. In the shop row it has been replaced.
        if (c.livesAfter == 5) {
            EXPECT_EQ(Text(popup->gameObject(), "NextLife"), "FULL");
            EXPECT_FALSE(popup->refillButton->interactable);
            EXPECT_EQ(popup->lifeImages[4]->sprite().path, "UI/Heart");
        }
        if (std::string(c.topPopup) == "BuyCoinsPopup") {
            // Closing the shop brings the lives popup back.
            scene->TopPopup()->GetComponent<Popup>()->Close();
            WaitForPopups(1);
            EXPECT_EQ(TopPopupName(), "BuyLivesPopup");
            EXPECT_EQ(scene->OpenPopupCount(), 1u);
        }
        // Ends this row's game so that the next Start begins with a new world; the bars and popups
        // of this one must not be used after it.
        game.env.Restart();
    }
}

// The language is passed in, so no game has to be running for this test.
TEST(CoinsFormat, DigitsAreGroupedForThePlayersLanguage) {
    struct Case {
        long long value;
        const char* language;
        const char* text;
    };
    // 999 and 1000 sit on either side of the first separator, and Russian groups with a no-break
    // space, U+00A0. The last value is the smallest long long, which has no positive counterpart,
    // so a formatter that simply negated it would overflow. It is written as a subtraction because
    // its digits alone do not fit the type.
    const std::vector<Case> cases{
        {0, "en", "0"},           {999, "en", "999"},           {1000, "en", "1,000"},
        {1234567, "en", "1,234,567"}, {-4500, "en", "-4,500"}, {12345, "ru", "12\u00A0345"},
        {-9223372036854775807LL - 1, "en", "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCoins(c.value, c.language), c.text) << c.value;
}

}  // namespace
}  // namespace glintfall
