/*
 * Plays the decoration scene through real modules and checks the crow's payout, the looping
 * scenery and the toys that react to a tap. Start installs the modules, opens the scene and loads
 * an interstitial in the fake network; Restart repeats this on the same stored preferences, which
 * is how the tests tell saved state from state in memory. Chance is taken out by replacing the
 * draw function of a component before it is used. Animations advance only with the frames a test
 * runs. A separate test covers the text helpers that cut a string by characters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/core_module.h"
#include "home/home_module.h"
#include "core/glintfall_manager.h"
#include "core/module.h"
#include "decoration/ambient_animations.h"
#include "decoration/crow_animation.h"
#include "decoration/decoration_module.h"
#include "decoration/tap_animations.h"
#include "decoration/water_animations.h"
#include "economy/coins_system.h"
#include "economy/economy_module.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "services/ads_manager.h"
#include "services/services_configuration.h"
#include "services/services_module.h"
#include "support/fake_ad_service.h"
#include "support/ui_env.h"

namespace glintfall {
namespace {

using testing::FakeAdService;

// The scenery stand with the real modules, the real preference store on a temp folder and an
// advertising network whose plain interstitial is always loaded.
class DecorationTest : public ::testing::Test {
protected:
    gf::LogCapture log;
    testing::UiEnv env;
    // Borrowed from the engine, which owns the service. Start sets it again each time, because
    // every run registers a new fake.
    FakeAdService* network = nullptr;

    void SetUp() override {
        env.assets.Write("game_configuration.json", R"({"initialCoins": 100, "initialLives": 5})");
        env.assets.Write("Trans.txt", "Key;en;ru\nDecorTypingK;Warming up...;Разгорается...\n");
        Start();
    }

    // The ad service is registered before the modules are installed, and InitAds runs before Fill
    // so that there is an interstitial to load.
    void Start() {
        network = static_cast<FakeAdService*>(&env.engine().AddService<IAdService>(std::make_unique<FakeAdService>()));
        ASSERT_TRUE(InstallModules(env.engine(), {CoreModule(), HomeModule(), ServicesModule(), EconomyModule(), DecorationModule()},
                                   env.data.path()));
        env.world().LoadSceneNow("DecorationScene");
        env.Frames(3);
        AdsManager::Instance().InitAds();
        network->Latest(ServicesConfiguration{}.interstitialUnitId)->Fill();
    }
    void Restart() {
        env.Restart();
        Start();
    }

    crowAnimation& Crow() {
        crowAnimation* crow = env.world().FindObjectOfType<crowAnimation>();
        EXPECT_NE(crow, nullptr);
        return *crow;
    }
    int Coins() { return CoinsSystem::Coins(); }
    // The fake does the counting, so the number begins again at zero after Restart.
    int AdsShown() { return network->Latest(ServicesConfiguration{}.interstitialUnitId)->shows; }

    // Taps the crow with a source that always knocks it down and lets the coin fly home.
    void KnockDownCrow() {
        crowAnimation& crow = Crow();
        // A steady 0.99 takes the chance past the 0.6 that a knock-down needs. It must be set
        // before the tap, which is when the crow draws.
        crow.draw = [] { return 0.99f; };
        env.Tap(crow.gameObject());
        env.Run(4.0, 0.05);
    }
};

TEST_F(DecorationTest, EveryThirdCrowPaysAndShowsAnInterstitialAcrossARestart) {
    // Each crow pays 5 coins, so three give before + 15. The stored counter goes 1, 2 and back to
    // 0, and the step from 2 to 0 is the one that shows the advertisement.
    const int before = Coins();
    KnockDownCrow();
    EXPECT_EQ(Coins(), before + 5);
    EXPECT_EQ(env.prefs().GetInt("CrowCounterKeyx"), 1);
    EXPECT_EQ(env.world().FindObjectOfType<crowAnimation>(), nullptr) << "the crow that fell is gone";

    // A fallen crow does not come back by itself; loading the scene again brings a new one.
    env.world().LoadSceneNow("DecorationScene");
    env.Frames(3);
    KnockDownCrow();
    EXPECT_EQ(env.prefs().GetInt("CrowCounterKeyx"), 2);
    EXPECT_EQ(AdsShown(), 0);

    // Restarting between the second and third crow proves that the count of 2 comes from the
    // preference store.
    Restart();
    KnockDownCrow();
    EXPECT_EQ(Coins(), before + 15);
    EXPECT_EQ(AdsShown(), 1);
    EXPECT_EQ(env.prefs().GetInt("CrowCounterKeyx"), 0);
}

TEST_F(DecorationTest, ACrowInTheAirIsNeverKnockedDown) {
    crowAnimation& crow = Crow();
    const int before = Coins();
    // First tap: the lowest chance, so it hops.
    crow.draw = [] { return 0.0f; };
    // The handler is called directly, so the result does not depend on where the bird is during
    // its hop.
    crow.OnClick();
    ASSERT_TRUE(crow.cliked);
    // Every tap during the hop draws the highest chance.
    crow.draw = [] { return 0.99f; };
    // Covers up to 8 x 0.04 = 0.32 s of the hop. The loop ends as soon as the crow has landed,
    // because a tap after that may rightly knock it down.
    for (int i = 0; i < 8; ++i) {
        env.Frame(0.04);
        if (!crow.cliked) break;
        crow.OnClick();
        EXPECT_FALSE(crow.dead) << "tap " << i;
    }
    env.Run(3.0, 0.05);
    EXPECT_FALSE(crow.dead);
    EXPECT_EQ(Coins(), before);
    // Back on its perch, the same draw knocks it down.
    ASSERT_FALSE(crow.cliked);
    // This tap succeeds with the draw that failed in the air, so it was the hop that protected the
    // crow.
    crow.OnClick();
    EXPECT_TRUE(crow.dead);
}

TEST_F(DecorationTest, SceneryStandsStillWhileGameTimeIsStopped) {
    gf::GameObject* lens = env.world().Find("Canvas/Workshop/Decorations/LensFrame/Lens");
    gf::GameObject* doll = env.world().Find("Canvas/Workshop/Decorations/VoodooDoll/Doll");
    ASSERT_NE(lens, nullptr);
    ASSERT_NE(doll, nullptr);
    // Random spots may lie on one line of equal x+y; pin three apart so the lens must be seen moving.
    auto* looking = lens->GetComponent<LensAnimation>();
    ASSERT_NE(looking, nullptr);
    auto picks = std::make_shared<int>(0);
    // Draws come in equal pairs: 0, 0, then 0.45, 0.45, then 0.9, 0.9, and 0.99 from there on, as
    // 1.35 is capped to stay below 1. The lambda shares ownership of the counter, so it stays
    // valid for draws made after this function's locals are gone.
    looking->draw = [picks] { return std::min(0.99f, 0.45f * static_cast<float>((*picks)++ / 2)); };
    // Switching the lens off and on makes it choose its spots again, this time from the pinned
    // draws.
    lens->SetActive(false);
    lens->SetActive(true);
    env.Run(2.0, 0.05);
    // The engine stops game time while the window has no focus: nothing may move then.
    const gf::Vec2 lensAt = lens->transform().LocalPosition();
    const float dollAngle = doll->transform().LocalRotation();
    env.engine().time().SetTimeScale(0.0f);
    // Frames still run, 60 of them at 0.05 s, but at scale 0 they add no game time. The
    // comparisons are exact, so even a tiny drift fails.
    env.Frames(60, 0.05);
    EXPECT_EQ(lens->transform().LocalPosition().x, lensAt.x);
    EXPECT_EQ(lens->transform().LocalPosition().y, lensAt.y);
    EXPECT_EQ(doll->transform().LocalRotation(), dollAngle);
    env.engine().time().SetTimeScale(1.0f);
    env.Run(1.5, 0.05);
    const gf::Vec2 lensNow = lens->transform().LocalPosition();
    // Guards against a false pass: a lens that never moved at all would also have met the checks
    // above.
    EXPECT_TRUE(lensNow.x != lensAt.x || lensNow.y != lensAt.y);
}

TEST_F(DecorationTest, TapToysPlayOnceAtATimeAndTheCutStaysCut) {
    auto* rod = env.world().FindObjectOfType<LightningClick>();
    auto* sack = env.world().FindObjectOfType<CutObjectsAnimation>();
    auto* boat = env.world().FindObjectOfType<BoatAnimation>();
    ASSERT_TRUE(rod && sack && boat);

    env.Tap(rod->gameObject());
    EXPECT_TRUE(rod->IsPlaying());
    EXPECT_TRUE(rod->mainParticleSystem->gameObject().ActiveSelf());
    env.Run(1.2, 0.05);
    EXPECT_FALSE(rod->IsPlaying());
    EXPECT_FALSE(rod->mainParticleSystem->gameObject().ActiveSelf());

    const float sackY = sack->transform().LocalPosition().y;
    env.Tap(sack->gameObject());
    env.Run(1.0, 0.05);
    EXPECT_TRUE(sack->IsCut());
    EXPECT_LT(sack->transform().LocalPosition().y, sackY - 100.0f);

    // The destination is read before the tap, so the boat is compared with where the marker stood
    // at the outset.
    const float target = boat->position->transform().LocalPosition().x;
    env.Tap(boat->gameObject());
    env.Run(3.5, 0.05);
    EXPECT_FLOAT_EQ(boat->transform().LocalPosition().x, target);
}

// The Russian sample has 11 letters of two bytes each and 3 dots: 14 characters in 25 bytes. A
// prefix of 3 is therefore 6 bytes long, and cutting by bytes would split a letter. A count beyond
// the end gives the whole text.
TEST(TypingTextTest, PrefixesCountCharactersNotBytes) {
    EXPECT_EQ(Utf8Length("Разгорается..."), 14u);
    EXPECT_EQ(Utf8Prefix("Разгорается...", 3), "Раз");
    EXPECT_EQ(Utf8Prefix("abc", 0), "");
    EXPECT_EQ(Utf8Prefix("abc", 10), "abc");
}

}  // namespace
}  // namespace glintfall
