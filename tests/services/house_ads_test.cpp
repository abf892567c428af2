/*
 * Runs one paying and one plain ad through HouseAdService and its on-screen card, from load to
 * payout to reload. Each ad is requested by InitAds, shown through the normal show calls, and
 * closed on the card once its countdown has ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/animated_button.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "economy/paid_ads.h"
#include "services/ads_manager.h"
#include "services/house_ad_card.h"
#include "services/house_ad_service.h"
#include "services/services_configuration.h"
#include "support/economy_env.h"

namespace glintfall {
namespace {

using testing::EconomyEnv;

// The house provider end to end: its cards load, open and close like a network's ads.
TEST(HouseAds, CardsCountDownBeforeTheyCanBeClosedAndPayOnlyWhenWatched) {
    struct Case {
        const char* name;
        bool paying;
        float countdown;
        int coinsAfter;
    };
    const std::vector<Case> cases{{"shop bonus", true, 5.0f, 150}, {"interstitial", false, 3.0f, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop so that each case starts with its own engine and 100 coins.
        EconomyEnv game;
        const ServicesConfiguration config;
        HouseAdService::Settings settings;
        // The unit listed here is the one that can be closed after 3 s; the shop unit, not listed,
        // takes 5 s.
        settings.interstitialUnits = {config.interstitialUnitId};
        game.env.engine().AddService<IAdService>(std::make_unique<HouseAdService>(settings));
        game.Configure({.initialCoins = 100});
        game.StartGame();
        AdsManager& ads = AdsManager::Instance();
        ads.InitAds();
        EXPECT_FALSE(ads.ShopLoaded || ads.intLoaded) << "a load takes a moment, as on a network";
        game.Pass(0.6);
        ASSERT_TRUE(ads.ShopLoaded && ads.intLoaded && ads.doubleLoaded && ads.isrebornLoaded);

        if (c.paying) {
            ASSERT_TRUE(ShowShopBonusAd());
        } else {
            ads.ShowInterstitial();
        }
        HouseAdCard* card = HouseAdCard::Current();
        ASSERT_NE(card, nullptr);
        game.Pass(0.2);
        if (c.paying) {
            EXPECT_TRUE(ads.isOpen);
        }
        EXPECT_TRUE(gf::Find("HouseAdCanvas/Card/AdBadge")->ActiveInHierarchy());
        EXPECT_FALSE(card->closeButton->gameObject().ActiveSelf());
        card->Close();  // too early: ignored
        // With the 0.2 s already passed, the shop card is checked at 4.7 s, still locked, and at
        // 5.2 s, when it can be closed; the interstitial card at 2.7 and 3.2 s.
        game.Pass(c.countdown - 0.5f);
        ASSERT_EQ(HouseAdCard::Current(), card);
        EXPECT_FALSE(card->CanClose());
        game.Pass(0.5);
        EXPECT_TRUE(card->closeButton->gameObject().ActiveSelf());
        card->Close();
        game.Pass(0.2);
        EXPECT_EQ(HouseAdCard::Current(), nullptr);
        EXPECT_EQ(CoinsSystem::Coins(), c.coinsAfter);
        EXPECT_FALSE(ads.ShowingAd());
        // The used placement is loaded again for the next time.
        game.Pass(0.6);
        // True again because closing asked for a new ad, which needs the same short load time as
        // the first.
        EXPECT_TRUE(c.paying ? ads.ShopLoaded : ads.intLoaded);
    }
}

}  // namespace
}  // namespace glintfall
