/*
 * Tests the rating request and the interstitials tied to scene changes, both of which act on every
 * third event of their kind. Small scenes registered under the names LevelScene and ForgeScene
 * serve as the map and the forge. Each load of the map builds a new RateTheGameController, while
 * the count of starts lives in the preferences and so survives the reload.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base_scene.h"
#include "core/scene_transition.h"
#include "core/ui_factory.h"
#include "engine/core/engine.h"
#include "services/ads_manager.h"
#include "services/browser_service.h"
#include "services/rate_the_game_controller.h"
#include "services/rating_request_popup.h"
#include "services/services_configuration.h"
#include "services/gdpc_popup.h"
#include "services/rating_request_popup.h"
#include "services/transitions_counter.h"
#include "support/economy_env.h"
#include "support/fake_ad_service.h"

namespace glintfall {
namespace {

using testing::EconomyEnv;
using testing::FakeAdService;

// A map stand-in: a canvas, a scene controller and, on each start, the rating controller.
void BuildMap() {
    gf::GameObject& canvas = ui::CreateCanvas("Canvas");
    BaseScene& scene = gf::TheWorld().CreateObject("LevelScene").AddComponent<BaseScene>();
    scene.canvas = canvas.GetComponent<gf::Canvas>();
    gf::TheWorld().CreateObject("RateTheGame").AddComponent<RateTheGameController>().oncePer = 3;
}

class ConsentAndRatingTest : public ::testing::Test {
protected:
    EconomyEnv game;
    HeadlessBrowserService* browser = nullptr;

    void SetUp() override {
        browser = static_cast<HeadlessBrowserService*>(
            &game.env.engine().AddService<IBrowserService>(std::make_unique<HeadlessBrowserService>()));
        game.env.prefabs().Register(GDPCPopup::kPath, GDPCPopup::Template());
        game.env.prefabs().Register(RatingRequestPopup::kPath, RatingRequestPopup::Template());
        game.env.world().RegisterScene("LevelScene", [](gf::Scene&) { BuildMap(); });
        game.env.world().RegisterScene("ForgeScene", [](gf::Scene&) { ui::CreateCanvas("Canvas"); });
    }
    // One start of the map scene; whether the rating request opened.
    bool StartMap() {
        game.env.world().LoadSceneNow("LevelScene");
        game.env.Frames(6);
        // A request still open when the map is loaded again goes with the old scene; otherwise
        // starts 4 and 5 would report it too and offeredOn would not be 3, 6, 9.
        return gf::TheWorld().FindObjectOfType<RatingRequestPopup>() != nullptr;
    }
};

TEST_F(ConsentAndRatingTest, TheRatingRequestComesEveryThirdEligibleStartUntilAnswered) {
    // Before the story has begun the starts do not count.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(StartMap());
    // Not even a zero is stored, so the first counted start is the one after CurrentStoryStage is
    // set.
    EXPECT_FALSE(game.env.prefs().HasKey("numberOfTransitions"));

    game.env.prefs().SetInt("CurrentStoryStage", 1);
    std::vector<int> offeredOn;
    for (int start = 1; start <= 9; ++start)
        if (StartMap()) offeredOn.push_back(start);
    EXPECT_EQ(offeredOn, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(game.env.prefs().GetInt("numberOfTransitions"), 9);

    // Closing without an answer changes nothing; an answer ends the requests.
    gf::TheWorld().FindObjectOfType<RatingRequestPopup>()->Close();
    EXPECT_EQ(game.env.prefs().GetInt("doNotShowRatePopup"), 0);
    // Start 12 is the third since the one at 9, so the loop ends with a new request open for the
    // lookup below.
    for (int start = 10; start <= 12; ++start) StartMap();
    RatingRequestPopup* popup = gf::TheWorld().FindObjectOfType<RatingRequestPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Yes();
    EXPECT_EQ(game.env.prefs().GetInt("doNotShowRatePopup"), 1);
    EXPECT_EQ(browser->opened, (std::vector<std::string>{ServicesConfiguration::Current().storePageUrl}));
    for (int start = 13; start <= 18; ++start) EXPECT_FALSE(StartMap());
}

TEST_F(ConsentAndRatingTest, EveryThirdChangeToTheForgeOrTheMapShowsAnInterstitial) {
    auto* network =
        static_cast<FakeAdService*>(&game.env.engine().AddService<IAdService>(std::make_unique<FakeAdService>()));
    game.Configure({});
    game.StartGame();
    AdsManager::Instance().InitAds();
    TransitionsCounter& counter = TransitionsCounter::Instance();
    auto plain = [&] { return network->Latest(ServicesConfiguration::Current().interstitialUnitId); };
    auto go = [&](const char* scene) {
        // Filled on every call so that a false result comes from the counter or the removed ads,
        // and not from an ad that had not loaded.
        plain()->Fill();
        gf::GameObject& button = gf::TheWorld().CreateObject("Button");
        SceneTransition& transition = button.AddComponent<SceneTransition>();
        transition.scene = scene;
        transition.duration = 0.2f;
        // Held from before the change, since watching the ad makes a new placement the latest.
        FakeAdService::Placement* ad = plain();
        transition.PerformTransition();
        // Shown over the scene it leads to, once that has arrived.
        game.env.Run(transition.duration + AdsManager::kQuietSeconds + 0.3);
        const bool shown = ad->shows > 0;
        if (shown) ad->Watch();
        game.env.Run(0.5);
        return shown;
    };
    EXPECT_FALSE(go("ForgeScene"));
    EXPECT_FALSE(go("LevelScene"));
    EXPECT_FALSE(go("ForgeScene"));
    EXPECT_FALSE(go("LevelScene")) << "the second change to the map shows none";
    EXPECT_TRUE(go("ForgeScene")) << "the third change to the forge does";
    // The forge and the map are counted apart. Five changes so far make three to the forge and two
    // to the map, so village has gone back to 0 and the next map change is its third.
    EXPECT_EQ(counter.village, 0);
    EXPECT_TRUE(go("LevelScene"));
    EXPECT_EQ(counter.map, 0);
    EXPECT_FALSE(go("ForgeScene"));
    // With the ads removed the third change shows nothing either.
    AdsManager::Instance().DisableAds();
    EXPECT_FALSE(go("ForgeScene"));
    EXPECT_FALSE(go("ForgeScene"));
    // One forge change came before the ads were removed and two after; the count still returns to
    // 0 on the third although nothing was shown.
    EXPECT_EQ(counter.village, 0);
}

}  // namespace
}  // namespace glintfall
