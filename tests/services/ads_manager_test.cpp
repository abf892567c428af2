/*
 * Checks how AdsManager requests, shows and pays out ads, with FakeAdService standing in for the
 * network. A placement is driven by hand through Fill, Open, Close, Fail or Watch, and the tests
 * then read the coins, the manager's flags and the list of requests. A shown ad that closes is
 * followed by a new placement for the same unit, so Shop and Plain, which look up the latest one,
 * can return another object after a close. The service has to be registered before InitAds, which
 * makes the first requests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "engine/util/log.h"
#include "economy/paid_ads.h"
#include "services/ads_manager.h"
#include "services/no_fill_ad_service.h"
#include "services/services_configuration.h"
#include "support/economy_env.h"
#include "support/fake_ad_service.h"

namespace glintfall {
namespace {

using testing::EconomyEnv;
using testing::FakeAdService;

// Outlives the case tables below, which keep c_str pointers into its strings.
const ServicesConfiguration kIds{};

class AdsManagerTest : public ::testing::Test {
protected:
    gf::LogCapture log;
    EconomyEnv game;
    FakeAdService* network = nullptr;

    // Leaves the player with 100 coins and four placements requested but none filled, so a test
    // must call Fill before a show can succeed.
    AdsManager& StartWithNetwork() {
        network = static_cast<FakeAdService*>(
            &game.env.engine().AddService<IAdService>(std::make_unique<FakeAdService>()));
        game.Configure({.initialCoins = 100});
        game.StartGame();
        AdsManager& ads = AdsManager::Instance();
        ads.InitAds();
        return ads;
    }
    FakeAdService::Placement& Shop() { return *network->Latest(kIds.shopUnitId); }
    FakeAdService::Placement& Plain() { return *network->Latest(kIds.interstitialUnitId); }
};

TEST_F(AdsManagerTest, InitRequestsTheFourPlacementsFollowingConsent) {
    struct Case {
        const char* name;
        const char* consent;  // nullptr: never answered
        bool testing;
        bool npa;
        const char* unit;  // of the plain interstitial
        const char* device;
    };
    const std::vector<Case> cases{
        {"no answer yet", nullptr, false, false, kIds.interstitialUnitId.c_str(), ""},
        {"accepted", "exist", false, false, kIds.interstitialUnitId.c_str(), ""},
        {"refused", "refuse", false, true, kIds.interstitialUnitId.c_str(), ""},
        {"testing", "refuse", true, false, kIds.testUnitId.c_str(), kIds.testDeviceId.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& service = game.env.engine().AddService<IAdService>(std::make_unique<FakeAdService>());
        auto& fake = static_cast<FakeAdService&>(service);
        // The unanswered case leaves the key unwritten and so comes first; each later case writes
        // its own value.
        if (c.consent) game.env.prefs().SetString("GDRP_ironhaven", c.consent);
        AdsManager& ads = AdsManager::Instance();
        ads.isTesting = c.testing;
        ads.InitAds();
        EXPECT_EQ(fake.initializedWith, kIds.adsApplicationId);
        // In the testing case consent is refused, yet c.npa is false: isCP is still expected to be
        // false, while the requests carry the test device and no npa entry.
        EXPECT_EQ(ads.isCP, !c.npa && !(c.testing));
        ASSERT_EQ(fake.created.size(), 4u);
        if (!c.testing) {
            const std::vector<std::string> units{kIds.interstitialUnitId, kIds.doubleUnitId,
                                                 kIds.shopUnitId, kIds.rebornUnitId};
            for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(fake.created[i]->unitId, units[i]);
        }
        for (const auto& placement : fake.created) {
            if (c.testing) {
                EXPECT_EQ(placement->unitId, c.unit);
            }
            ASSERT_EQ(placement->requests.size(), 1u);
            EXPECT_EQ(placement->requests[0].testDevice, c.device);
            EXPECT_EQ(placement->requests[0].extras.count("npa"), c.npa ? 1u : 0u);
            if (c.npa) {
                EXPECT_EQ(placement->requests[0].extras.at("npa"), "1");
            }
        }
        game.env.Restart();
    }
}

// A reward popup open (or closing) holds a due interstitial back; it shows once the popup has gone.
TEST_F(AdsManagerTest, AnInterstitialWaitsForTheRewardPopupsToGo) {
    AdsManager& ads = StartWithNetwork();
    Plain().Fill();
    gf::GameObject& first = game.env.world().CreateObject("DailyRewardPopup");
    first.AddComponent<InterstitialHold>();
    gf::GameObject& second = game.env.world().CreateObject("AlertPopup");
    second.AddComponent<InterstitialHold>();
    ads.ShowInterstitial();
    game.env.Frames(3);
    EXPECT_EQ(Plain().shows, 0);
    EXPECT_TRUE(ads.InterstitialWaiting());
    gf::Destroy(first);
    game.env.Frames(3);
    EXPECT_EQ(Plain().shows, 0);
    gf::Destroy(second);
    // With both holds gone the waiting ad needs no second ShowInterstitial call; it appears by
    // itself within kQuietSeconds and a 0.3 s margin.
    game.env.Run(AdsManager::kQuietSeconds + 0.3);
    EXPECT_EQ(Plain().shows, 1);
    EXPECT_FALSE(ads.InterstitialWaiting());
}

TEST_F(AdsManagerTest, ThePlainInterstitialShowsOnlyWhenLoadedAndAllowed) {
    AdsManager& ads = StartWithNetwork();
    // Kept as a pointer because the refused show below creates a second placement, after which
    // Plain() means the new one.
    FakeAdService::Placement* first = &Plain();
    ads.ShowInterstitial();
    EXPECT_EQ(first->shows, 0);
    // Not loaded: asked for again instead.
    EXPECT_EQ(network->CreatedFor(kIds.interstitialUnitId), 2u);

    Plain().Fill();
    EXPECT_TRUE(ads.intLoaded);
    ads.ShowInterstitial();
    EXPECT_EQ(Plain().shows, 1);
    FakeAdService::Placement* shown = &Plain();
    shown->Watch();
    // One request from InitAds, one from the show that found nothing loaded and one made when the
    // watched ad closed.
    EXPECT_EQ(network->CreatedFor(kIds.interstitialUnitId), 3u);
    EXPECT_FALSE(ads.intLoaded);

    // After the ad-removal purchase nothing is shown, and the mark is on disk at once.
    Plain().Fill();
    ads.DisableAds();
    ads.ShowInterstitial();
    EXPECT_EQ(Plain().shows, 0);
    // A second Preferences object opened on the same directory sees what was written to disk, not
    // the values held in memory by the game's own object.
    gf::Preferences other;
    ASSERT_TRUE(other.Open(game.env.data.path().string()));
    EXPECT_EQ(other.GetString("NpAds"), "On");
}

TEST_F(AdsManagerTest, TheShopBonusIsPaidOnlyForAnAdThatOpened) {
    AdsManager& ads = StartWithNetwork();
    // Not loaded: nothing shows, nothing is paid.
    ShowShopBonusAd();
    EXPECT_EQ(CoinsSystem::Coins(), 100);

    Shop().Fill();
    ShowShopBonusAd();
    ASSERT_EQ(Shop().shows, 1);
    Shop().CloseUnopened();
    EXPECT_EQ(CoinsSystem::Coins(), 100);
    EXPECT_FALSE(ads.ShopLoaded);

    Shop().Fill();
    ShowShopBonusAd();
    Shop().Watch();
    EXPECT_EQ(CoinsSystem::Coins(), 150);
    EXPECT_FALSE(ads.isOpen);
    // A placement that was replaced cannot pay a second time.
    FakeAdService::Placement* old = network->created[network->created.size() - 2].get();
    // Closing the watched ad appended its replacement to created, so the entry at size() - 2 is
    // the ad that has just paid 50 coins.
    old->Watch();
    EXPECT_EQ(CoinsSystem::Coins(), 150);
}

TEST_F(AdsManagerTest, PayingPlacementsPayOnceAndOnlyForAnAdThatOpened) {
    enum class Kind { Double, Shop, Reborn };
    struct Case {
        const char* name;
        Kind kind;
        bool opens;
        int coinsAfter;
    };
    // Starting from 100, the double ad pays the 30 passed to it and the shop ad 50; the reborn ad
    // pays no coins and reports through its callback.
    const std::vector<Case> cases{
        {"double watched", Kind::Double, true, 130},  {"double closed unopened", Kind::Double, false, 100},
        {"shop watched", Kind::Shop, true, 150},      {"shop closed unopened", Kind::Shop, false, 100},
        {"reborn watched", Kind::Reborn, true, 100},  {"reborn closed unopened", Kind::Reborn, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsManager& ads = StartWithNetwork();
        // Written for each case so that coins saved by the one before cannot shift the expected
        // totals.
        game.env.prefs().SetInt("num_coins", 100);
        const std::string& unit = c.kind == Kind::Double ? kIds.doubleUnitId
                                  : c.kind == Kind::Shop ? kIds.shopUnitId
                                                         : kIds.rebornUnitId;
        // Must be fetched before the show: once the ad closes, Latest returns its replacement,
        // which the last check of the loop relies on.
        FakeAdService::Placement* ad = network->Latest(unit);
        ad->Fill();
        std::vector<bool> told;
        auto done = [&told](bool watched) { told.push_back(watched); };
        const bool shown = c.kind == Kind::Double ? ShowDoubleRewardAd(30, done)
                           : c.kind == Kind::Shop ? ShowShopBonusAd(done)
                                                  : ads.ShowAdsToContinue(done, "board popup");
        ASSERT_TRUE(shown);
        ASSERT_EQ(ad->shows, 1);
        if (c.opens) ad->Open();
        ad->Close();
        // An SDK that repeats its close must not pay or continue a second time.
        ad->Close();
        EXPECT_EQ(CoinsSystem::Coins(), c.coinsAfter);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], c.opens);
        EXPECT_FALSE(ads.isOpen);
        // The used ad is replaced by a fresh request.
        EXPECT_NE(network->Latest(unit), ad);
        game.env.Restart();
    }
}

TEST_F(AdsManagerTest, OnlyTheShownPayingAdCanOpenOrPay) {
    AdsManager& ads = StartWithNetwork();
    FakeAdService::Placement* shop = &Shop();
    FakeAdService::Placement* twice = network->Latest(kIds.doubleUnitId);
    shop->Fill();
    twice->Fill();
    int shopDone = 0;
    ASSERT_TRUE(ShowShopBonusAd([&shopDone](bool) { ++shopDone; }));
    // A second paying ad waits while one is on screen.
    bool doubleTold = false;
    // A refused show returns false and does not run the callback, so a caller has to handle the
    // false itself.
    EXPECT_FALSE(ShowDoubleRewardAd(40, [&doubleTold](bool) { doubleTold = true; }));
    EXPECT_EQ(twice->shows, 0);

    // The double placement, never shown, opens and closes while the shop ad is up.
    twice->Open();
    twice->Close();
    EXPECT_EQ(CoinsSystem::Coins(), 100);
    EXPECT_FALSE(ads.isOpen) << "a placement that is not on screen cannot mark the shown one opened";
    EXPECT_FALSE(doubleTold);

    // The shop ad, which never opened, pays nothing when it closes.
    shop->Close();
    EXPECT_EQ(CoinsSystem::Coins(), 100);
    // The callback runs on close even though the ad never opened; its argument, not the call, says
    // whether it was watched.
    EXPECT_EQ(shopDone, 1);

    // And the interstitial stays away while a paying ad is up.
    Shop().Fill();
    Plain().Fill();
    ASSERT_TRUE(ShowShopBonusAd());
    ads.ShowInterstitial();
    EXPECT_EQ(Plain().shows, 0);
    Shop().Open();
    Shop().Close();
    EXPECT_EQ(CoinsSystem::Coins(), 150);
}

TEST_F(AdsManagerTest, RefusedConsentAsksForNonPersonalisedAdsOnEveryRequest) {
    game.env.prefs().SetString("GDRP_ironhaven", "refuse");
    // Called after the answer is saved, because InitAds sends the first four requests and they
    // must carry npa too.
    StartWithNetwork();
    // Requests after a show, after a failure's retry and for a missing ad.
    Shop().Fill();
    ShowShopBonusAd();
    Shop().Open();
    Shop().Close();
    Plain().Fail();
    game.Pass(2.5);
    ShowDoubleRewardAd(10);
    // Four from InitAds, one after the shop ad closed, one retry after the failed interstitial and
    // one for the double ad that was not loaded.
    ASSERT_GE(network->created.size(), 7u);
    for (const auto& placement : network->created) {
        for (const AdRequest& request : placement->requests) {
            ASSERT_EQ(request.extras.count("npa"), 1u) << placement->unitId;
            EXPECT_EQ(request.extras.at("npa"), "1");
        }
    }
}

TEST_F(AdsManagerTest, FailedLoadsAreRetriedAfterAGrowingPauseNotAtOnce) {
    network = static_cast<FakeAdService*>(
        &game.env.engine().AddService<IAdService>(std::make_unique<FakeAdService>()));
    // Set before InitAds so that the first requests already fail; StartWithNetwork would have sent
    // them too soon.
    network->failAtOnce = true;
    game.Configure({});
    game.StartGame();
    AdsManager& ads = AdsManager::Instance();
    ads.InitAds();  // returns: no request is made from inside a failure
    EXPECT_EQ(network->CreatedFor(kIds.shopUnitId), 1u);
    // Waits run from each failure, so the requests fall due at 2, 6 and 14 s. The checks are made
    // at 1.9, 2.1, 6.1, 13.8 and 14.2 s, on both sides of the first and third.
    game.Pass(1.9);
    EXPECT_EQ(network->CreatedFor(kIds.shopUnitId), 1u);
    game.Pass(0.2);
    EXPECT_EQ(network->CreatedFor(kIds.shopUnitId), 2u);
    // Next waits: 4 s, then 8 s.
    game.Pass(4.0);
    EXPECT_EQ(network->CreatedFor(kIds.shopUnitId), 3u);
    game.Pass(7.7);
    EXPECT_EQ(network->CreatedFor(kIds.shopUnitId), 3u);
    game.Pass(0.4);
    EXPECT_EQ(network->CreatedFor(kIds.shopUnitId), 4u);
    EXPECT_FALSE(ads.ShopLoaded);

    // A fill resets the pause: the next failure is retried after the first wait again.
    network->failAtOnce = false;
    // The doubled wait is now 16 s, due at 30 s, and this runs to 30.2 s. Failing was switched off
    // first so that the fifth request stays open and can be filled.
    game.Pass(16.0);
    ASSERT_EQ(network->CreatedFor(kIds.shopUnitId), 5u);
    Shop().Fill();
    EXPECT_TRUE(ads.ShopLoaded);
    ShowShopBonusAd();
    network->failAtOnce = true;
    Shop().Watch();  // closing asks for the next one, which fails at once
    EXPECT_EQ(network->CreatedFor(kIds.shopUnitId), 6u);
    game.Pass(2.1);
    EXPECT_EQ(network->CreatedFor(kIds.shopUnitId), 7u);
}

TEST_F(AdsManagerTest, WithTheLocalProviderNothingIsEverLoadedShownOrPaid) {
    game.env.engine().AddService<IAdService>(std::make_unique<NoFillAdService>());
    game.Configure({.initialCoins = 100});
    game.StartGame();
    AdsManager& ads = AdsManager::Instance();
    ads.InitAds();
    // Fifteen seconds pass with an interstitial and a shop ad tried every three, so a late load
    // would still be caught.
    for (int i = 0; i < 5; ++i) {
        game.Pass(3.0);
        ads.ShowInterstitial();
        ShowShopBonusAd();
    }
    EXPECT_FALSE(ads.intLoaded || ads.doubleLoaded || ads.ShopLoaded || ads.isrebornLoaded);
    EXPECT_FALSE(ads.isOpen);
    EXPECT_EQ(CoinsSystem::Coins(), 100);
}

}  // namespace
}  // namespace glintfall
