#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/animated_button.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "economy/paid_ads.h"
#include "services/ads_manager.h"
#include "services/house_ad_card.h"
#include "services/house_ad_service.h"
#include "services/house_rewarded_video_service.h"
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
        EconomyEnv game;
        const ServicesConfiguration config;
        HouseAdService::Settings settings;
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
        EXPECT_TRUE(c.paying ? ads.ShopLoaded : ads.intLoaded);
    }
}

// The house schedule: loads fail and are retried, a paying card closes before its end and pays
// nothing, videos are skipped or fail; a schedule is taken in turn and its last entry holds.
TEST(HouseAds, TheHouseScheduleMakesLoadsFailCardsCloseEarlyAndVideosSkipOrFail) {
    EconomyEnv game;
    ServicesConfiguration config;
    config.houseSchedule.adLoads = {"fail", "fail", "fail", "fail", "ok"};
    config.houseSchedule.payingAds = {"early", "end"};
    config.houseSchedule.videos = {"skipped", "failed", "finished"};
    ServicesConfiguration::Install(game.env.engine(), config);
    HouseAdService::Settings settings;
    settings.interstitialUnits = {config.interstitialUnitId};
    game.env.engine().AddService<IAdService>(std::make_unique<HouseAdService>(settings));
    game.Configure({.initialCoins = 100});
    game.StartGame();
    AdsManager& ads = AdsManager::Instance();
    ads.InitAds();
    game.Pass(0.6);
    EXPECT_FALSE(ads.ShopLoaded || ads.intLoaded || ads.doubleLoaded || ads.isrebornLoaded) << "four loads failed";
    game.Pass(2.6);  // the first retry, two seconds on
    ASSERT_TRUE(ads.ShopLoaded && ads.intLoaded && ads.doubleLoaded && ads.isrebornLoaded);

    ASSERT_TRUE(ShowShopBonusAd());
    game.Pass(0.2);
    EXPECT_EQ(HouseAdCard::Current(), nullptr) << "closed before its end";
    EXPECT_EQ(CoinsSystem::Coins(), 100);
    EXPECT_FALSE(ads.ShowingAd());
    game.Pass(0.6);
    ASSERT_TRUE(ShowShopBonusAd());
    game.Pass(5.2);
    ASSERT_NE(HouseAdCard::Current(), nullptr);
    HouseAdCard::Current()->Close();
    game.Pass(0.2);
    EXPECT_EQ(CoinsSystem::Coins(), 150) << "the next one runs to its end and pays";

    HouseRewardedVideoService videos(0.5f, 1.0f);
    std::vector<ShowResult> results;
    videos.onFinish.AddListener([&results](const std::string&, ShowResult r) { results.push_back(r); });
    videos.Initialize("game", false);
    for (int show = 0; show < 3; ++show) {
        for (int i = 0; i < 10 && !videos.IsReady("rewardedVideo"); ++i) {
            game.Pass(0.1);
            videos.OnBeginFrame();
        }
        ASSERT_TRUE(videos.IsReady("rewardedVideo"));
        videos.Show("rewardedVideo");
        videos.OnBeginFrame();
        if (HouseAdCard* card = HouseAdCard::Current()) {
            game.Pass(1.2);
            card->Close();
            game.Pass(0.1);
        }
        videos.OnBeginFrame();
    }
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Failed, ShowResult::Finished}));
}

// A schedule naming something that is not an outcome is switched off, with a line saying so.
TEST(HouseAds, AScheduleWithAnUnknownOutcomeIsOff) {
    EconomyEnv game;
    gf::LogCapture log;
    ServicesConfiguration config;
    config.houseSchedule.videos = {"skipped", "exploded"};
    const ServicesConfiguration& installed = ServicesConfiguration::Install(game.env.engine(), config);
    EXPECT_TRUE(installed.houseSchedule.videos.empty());
    EXPECT_TRUE(log.Contains("services_configuration: houseSchedule.videos holds exploded, not an outcome; that schedule is off"));
}

}  // namespace
}  // namespace glintfall
