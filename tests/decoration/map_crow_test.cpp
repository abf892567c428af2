#include <gtest/gtest.h>

#include <memory>

#include "decoration/crow_animation.h"
#include "decoration/decoration_module.h"
#include "map/map_env.h"
#include "services/ads_manager.h"
#include "services/services_configuration.h"
#include "support/fake_ad_service.h"

namespace glintfall {
namespace {

using testing::FakeAdService;

// The crow as the scenery module puts it on the real map ("LevelScene" built by the map module),
// tapped through the real input at the centre of the bird: nothing of the map may cover it.
class MapCrowTest : public ::testing::Test {
protected:
    FakeAdService* network = nullptr;
    testing::MapEnv map{{DecorationModule()}, [this](gf::Engine& engine) {
                            network = static_cast<FakeAdService*>(
                                &engine.AddService<IAdService>(std::make_unique<FakeAdService>()));
                        }};

    void OpenMap() {
        map.OpenMap();
        AdsManager::Instance().InitAds();
        network->Latest(ServicesConfiguration{}.interstitialUnitId)->Fill();
    }
    int Shown() { return network->Latest(ServicesConfiguration{}.interstitialUnitId)->shows; }

    // Knocks the map's crow down with the highest chance; the interstitials shown meanwhile.
    int KnockDownCrow() {
        crowAnimation* crow = map.env.world().FindObjectOfType<crowAnimation>();
        EXPECT_NE(crow, nullptr) << "the map has its crow";
        if (!crow) return -1;
        crow->draw = [] { return 0.99f; };
        const int shown = Shown();
        map.env.Tap(crow->gameObject());
        EXPECT_TRUE(crow->dead) << "the tap reached the crow";
        map.env.Run(4.0, 0.05);
        EXPECT_EQ(map.env.world().FindObjectOfType<crowAnimation>(), nullptr) << "the crow that fell is gone";
        return Shown() - shown;
    }
};

TEST_F(MapCrowTest, EveryThirdCrowOnTheMapShowsAnInterstitialAcrossARestart) {
    OpenMap();
    const int before = map.Coins();
    EXPECT_EQ(KnockDownCrow(), 0);
    EXPECT_EQ(map.Coins(), before + 5);
    EXPECT_EQ(map.env.prefs().GetInt("CrowCounterKeyx"), 1);

    OpenMap();
    EXPECT_EQ(KnockDownCrow(), 0);
    EXPECT_EQ(map.env.prefs().GetInt("CrowCounterKeyx"), 2);

    map.Restart();
    OpenMap();
    EXPECT_EQ(KnockDownCrow(), 1);
    EXPECT_EQ(map.Coins(), before + 15);
    EXPECT_EQ(map.env.prefs().GetInt("CrowCounterKeyx"), 0);
}

}  // namespace
}  // namespace glintfall
