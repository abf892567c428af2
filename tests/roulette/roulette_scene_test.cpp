/*
 * Plays the roulette scene by simulated taps and key presses, then checks button states, shown
 * objects and saved preferences. Open stores the free spins, loads a starting scene and then the
 * wheel, and replaces the wheel's random source with one that pops prepared values from draws, so
 * a test knows the sector of each spin beforehand. It must run before wheel is used. Timed steps
 * go through env.Run with simulated seconds, and Press itself uses up 0.15 of them, which the
 * later waits have to allow for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/core_module.h"
#include "home/home_module.h"
#include "home/home_scene.h"
#include "core/module.h"
#include "core/transition.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "roulette/roulette_manager.h"
#include "roulette/roulette_module.h"
#include "roulette/rules/roulette_draw.h"
#include "roulette/rules/wheel_sectors.h"
#include "services/ads_manager.h"
#include "services/services_configuration.h"
#include "services/services_module.h"
#include "support/fake_ad_service.h"
#include "support/ui_env.h"

namespace glintfall {
namespace {

// Draws that stop the wheel on a given sector: the sector's own threshold.
int DrawFor(int sector) { return kWheelSectors[static_cast<size_t>(sector)].threshold; }

constexpr int kGold50 = 0;
constexpr int kHorizontal = 1;
constexpr int kTimeBooster = 3;
constexpr int kVertical = 5;

class RouletteSceneTest : public ::testing::Test {
protected:
    gf::LogCapture log;
    testing::UiEnv env;
    testing::FakeAdService* network = nullptr;
    RouletteManager* wheel = nullptr;
    // One entry is used per request for random bytes, front first. A test may refill it before a
    // later spin; entries left over stay until it is assigned again.
    std::deque<int> draws;

    void SetUp() override {
        env.assets.Write("game_configuration.json", R"({"initialCoins": 100, "initialLives": 5})");
        env.assets.Write("Trans.txt", "Key;en;ru\nSpinK;Spin;Крутить\n");
        network = static_cast<testing::FakeAdService*>(
            &env.engine().AddService<IAdService>(std::make_unique<testing::FakeAdService>()));
        ASSERT_TRUE(InstallModules(env.engine(), {CoreModule(), HomeModule(), ServicesModule(), RouletteModule()}, env.data.path()));
    }

    // Opens the wheel from `from` with `spins` free spins; the draws come from `draws`.
    void Open(int spins, const std::string& from = HomeScene::kSceneName) {
        env.prefs().SetInt(RouletteManager::kSpinsKey, spins);
        // The starting scene gets a frame of its own so that the wheel opens as a change from it;
        // the test of the exit button relies on returning there.
        env.world().LoadSceneNow(from);
        env.Frame();
        env.world().LoadSceneNow(RouletteManager::kSceneName);
        wheel = env.world().FindObjectOfType<RouletteManager>();
        ASSERT_NE(wheel, nullptr);
        // Set before the wheel gets its first frame from this function. ASSERT_FALSE is allowed
        // here because the lambda returns nothing; on an empty queue it records the failure and
        // returns from the lambda only, with buffer unwritten and the test still running.
        wheel->rand = [this](void* buffer, size_t size) {
            ASSERT_FALSE(draws.empty()) << "a spin drew more than the test gave";
            const uint32_t w = RandomWordFor(draws.front());
            draws.pop_front();
            auto* out = static_cast<unsigned char*>(buffer);
            // The word goes out low byte first: 0x01020304 is written as 04, 03, 02, 01. The i < 4
            // bound matters because a shift by 32 or more would be undefined for a 32-bit value.
            for (size_t i = 0; i < size && i < 4; ++i) out[i] = static_cast<unsigned char>(w >> (8 * i));
        };
        env.Frame();
    }

    gf::GameObject& At(const std::string& path) {
        gf::GameObject* o = env.world().FindAny(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    AnimatedButton& ButtonAt(const std::string& path) { return *At(path).GetComponent<AnimatedButton>(); }
    // Not the opposite of SpinButtonsOff: if just one of the two buttons is interactable both
    // functions return false, so a check of either fails when the pair disagrees.
    bool SpinButtonsOn() {
        return ButtonAt("Canvas/SingleSpinButton").interactable && ButtonAt("Canvas/MultSpinButton").interactable;
    }
    bool SpinButtonsOff() {
        return !ButtonAt("Canvas/SingleSpinButton").interactable && !ButtonAt("Canvas/MultSpinButton").interactable;
    }
    bool StopShown() { return At("Canvas/StopButton").ActiveSelf(); }
    bool PrizeShown() { return At("Canvas/RewardItem").ActiveSelf(); }
    void Press(const std::string& path) {
        env.Tap(At(path));
        env.Run(0.15, 0.02);
    }
    int Spins() { return env.prefs().GetInt(RouletteManager::kSpinsKey, 0); }
    int Pref(const std::string& key) { return env.prefs().GetInt(key, 0); }
    int Coins() { return Pref("num_coins"); }
    // The 4.5 s turn and a little.
    void Turn() { env.Run(4.6, 0.02); }
};

// With three spins and the 50 coin sector, the saved count stays 3 while the prize waits and drops
// to 2 in the same tap that adds the 50 coins.
TEST_F(RouletteSceneTest, ASingleSpinWaitsForItsCollectionBeforeItIsPaid) {
    draws = {DrawFor(kGold50)};
    Open(3);
    const int coins = Coins();
    EXPECT_TRUE(SpinButtonsOn());
    Press("Canvas/SingleSpinButton");
    EXPECT_TRUE(SpinButtonsOff());
    EXPECT_FALSE(StopShown()) << "a single spin has no stop";
    Turn();
    ASSERT_TRUE(wheel->PrizeWaiting());
    EXPECT_TRUE(PrizeShown());
    EXPECT_EQ(At("Canvas/RewardItem/Amount").GetComponent<gf::Text>()->text(), "50");
    EXPECT_TRUE(At("Canvas/RewardHand").ActiveSelf());
    EXPECT_EQ(Spins(), 3) << "nothing is paid before the prize is collected";
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(SpinButtonsOff());
    // The wheel stopped with the prize's sector under the pointer.
    EXPECT_NEAR(std::fmod(At("Canvas/Roulette").transform().LocalRotation() + 720.0f, 360.0f),
                kWheelSectors[kGold50].zPos, 0.5f);

    Press("Canvas/Roulette");
    EXPECT_EQ(Spins(), 2);
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_TRUE(SpinButtonsOn());
    EXPECT_FALSE(ButtonAt("Canvas/Roulette").interactable);
    EXPECT_FALSE(At("Canvas/RewardHand").ActiveSelf());
    env.Run(0.7, 0.02);
    EXPECT_FALSE(PrizeShown()) << "the collected prize shrinks away";
    EXPECT_TRUE(log.Contains("Player spins after spin: 2"));
}

TEST_F(RouletteSceneTest, TheLastSpinCollectedLeavesTheButtonsOff) {
    draws = {DrawFor(kTimeBooster)};
    Open(1);
    EXPECT_FALSE(At("Canvas/NoSpinsHint").ActiveSelf());
    // The keyboard spins once and then collects, as the two taps would.
    env.input().InjectKey("Return");
    env.Run(0.15, 0.02);
    EXPECT_TRUE(wheel->Turning());
    Turn();
    env.input().InjectKey("Return");
    env.Run(0.15, 0.02);
    EXPECT_EQ(Spins(), 0);
    EXPECT_EQ(Pref("timeBooster5PPK"), 1);
    EXPECT_TRUE(SpinButtonsOff());
    EXPECT_TRUE(At("Canvas/NoSpinsHint").ActiveSelf()) << "how to earn spins, once there are none";
    // Further presses do nothing.
    Press("Canvas/SingleSpinButton");
    Press("Canvas/MultSpinButton");
    // Longer than a whole turn, so a spin started by mistake would have had time to stop and show
    // a prize; with draws empty it would also fail in the random source.
    env.Run(5.0, 0.05);
    EXPECT_EQ(Spins(), 0);
    EXPECT_FALSE(PrizeShown());
}

TEST_F(RouletteSceneTest, ASeriesSpendsEverySpinAndPaysEachPrize) {
    draws = {DrawFor(kHorizontal), DrawFor(kVertical), DrawFor(kGold50)};
    Open(3);
    const int coins = Coins();
    const int horizontal = Pref("num_boosters_0");
    const int vertical = Pref("num_boosters_1");
    Press("Canvas/MultSpinButton");
    EXPECT_TRUE(StopShown());
    EXPECT_TRUE(SpinButtonsOff());
    Turn();
    EXPECT_EQ(Spins(), 2) << "a series pays each prize as the wheel stops";
    EXPECT_EQ(Pref("num_boosters_0"), horizontal + 1);
    EXPECT_TRUE(StopShown());
    // Half a second of pause and then the next turn. With the 0.15 s of the press, the three
    // checks fall at 4.75, 9.85 and 14.95 s, while the turns end near 4.5, 9.5 and 14.5 s.
    env.Run(0.5 + 4.6, 0.02);
    EXPECT_EQ(Spins(), 1);
    EXPECT_EQ(Pref("num_boosters_1"), vertical + 1);
    env.Run(0.5 + 4.6, 0.02);
    EXPECT_EQ(Spins(), 0);
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_FALSE(StopShown());
    EXPECT_TRUE(SpinButtonsOff());
    EXPECT_TRUE(PrizeShown()) << "the last prize stays up for a moment";
    env.Run(wheel->timeForAutoSpin + 0.6, 0.02);
    EXPECT_FALSE(PrizeShown());
    EXPECT_TRUE(draws.empty());
    EXPECT_FALSE(wheel->Turning());
}

TEST_F(RouletteSceneTest, StopEndsTheSeriesOnceTheSpinInProgressHasPaid) {
    struct Case {
        const char* name;
        double pressAfter;  // seconds into the series
        int spinsLeft;
    };
    // In the second spin's turn that spin still pays; in the pause after the first no further spin starts.
    const std::vector<Case> cases{{"during the second turn", 4.6 + 0.5 + 1.0, 3}, {"in the pause", 4.6 + 0.2, 4}};
    // The first turn ends near 4.5 s and the second runs from about 5.0 to 9.5 s. A stop at 6.1 s
    // therefore leaves 5 - 2 = 3 spins, and one at 4.8 s leaves 5 - 1 = 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draws = {DrawFor(kGold50), DrawFor(kGold50)};
        Open(5);
        Press("Canvas/MultSpinButton");
        // The press before has already run 0.15 s, so it is taken off to make the stop come at
        // pressAfter.
        env.Run(c.pressAfter - 0.15, 0.02);
        Press("Canvas/StopButton");
        EXPECT_FALSE(StopShown());
        EXPECT_TRUE(SpinButtonsOff()) << "nothing starts while the spin finishes";
        env.Run(8.0, 0.02);
        EXPECT_EQ(Spins(), c.spinsLeft);
        EXPECT_TRUE(SpinButtonsOn());
        EXPECT_FALSE(StopShown());
        EXPECT_FALSE(wheel->Turning());
    }
}

TEST_F(RouletteSceneTest, BoosterPrizesAddOneWhateverTheSectorShows) {
    draws = {DrawFor(kHorizontal)};
    Open(1);
    // The sector claims two; the prize is still one bomb.
    for (auto& item : wheel->Items())
        if (item->rouleteItemType == RouletteItemType::HorizontalBooster) item->m_Amount = 2;
    // Starting from 4, a prize taken from m_Amount would give 6; the expected 5 shows that the
    // sector's amount is not used.
    env.prefs().SetInt("num_boosters_0", 4);
    Press("Canvas/SingleSpinButton");
    Turn();
    Press("Canvas/Roulette");
    EXPECT_EQ(Pref("num_boosters_0"), 5);
}

TEST_F(RouletteSceneTest, LeavingWithAPrizeWaitingCostsNothingAndGoesBackWhereThePlayerCameFrom) {
    draws = {DrawFor(kGold50)};
    Open(2, "HomeScene");
    const int coins = Coins();
    AdsManager& ads = AdsManager::Instance();
    testing::FakeAdService::Placement* plain = network->Latest(ServicesConfiguration{}.interstitialUnitId);
    ASSERT_NE(plain, nullptr) << "the wheel asks for an interstitial when it opens";
    plain->Fill();
    ASSERT_TRUE(ads.intLoaded);
    Press("Canvas/SingleSpinButton");
    Turn();
    ASSERT_TRUE(wheel->PrizeWaiting());
    Press("Canvas/ExitButton");
    EXPECT_EQ(plain->shows, 1);
    env.Run(1.5, 0.02);
    EXPECT_EQ(env.world().ActiveScene().Name(), HomeScene::kSceneName);
    // Payment and the spending of the spin both belong to the collection, so leaving before it
    // keeps the 2 spins and the coins.
    EXPECT_EQ(Spins(), 2);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(RouletteSceneTest, TheInvitationComesQuicklyTheFirstTimeAndNeverAfterAPress) {
    Open(2);
    EXPECT_TRUE(env.prefs().HasKey(RouletteManager::kFirstTimeKey));
    env.Run(0.2, 0.02);
    EXPECT_FALSE(At("Canvas/SpinHand").ActiveSelf());
    env.Run(0.2, 0.02);
    EXPECT_TRUE(At("Canvas/SpinHand").ActiveSelf()) << "0.3 s on the first opening";

    // The first Open left kFirstTimeKey in the preferences, so this one counts as a later opening.
    // The parts of this test cannot be reordered.
    Open(2);
    env.Run(1.8, 0.02);
    EXPECT_FALSE(At("Canvas/SpinHand").ActiveSelf());
    env.Run(0.3, 0.02);
    EXPECT_TRUE(At("Canvas/SpinHand").ActiveSelf()) << "2 s on later openings";

    draws = {DrawFor(kGold50)};
    Open(2);
    Press("Canvas/SingleSpinButton");
    env.Run(2.5, 0.02);
    EXPECT_FALSE(At("Canvas/SpinHand").ActiveSelf()) << "not once a spin was pressed";

    Open(0);
    env.Run(2.5, 0.02);
    EXPECT_FALSE(At("Canvas/SpinHand").ActiveSelf()) << "not without spins";
    EXPECT_TRUE(SpinButtonsOff());
}

TEST_F(RouletteSceneTest, FreeSpinsForDevelopersExistOnlyInDeveloperBuilds) {
    Open(0);
    // Looked up directly because At records a failure for a missing object, and a missing button
    // is the expected result in the other build.
    gf::GameObject* cheat = env.world().FindAny("Canvas/ForLittleCheatersButton");
#if GLINTFALL_DEVELOPER_CONTROLS
    ASSERT_NE(cheat, nullptr);
    Press("Canvas/ForLittleCheatersButton");
    EXPECT_EQ(Spins(), 250);
    EXPECT_TRUE(SpinButtonsOn());
#else
    EXPECT_EQ(cheat, nullptr);
#endif
}

}  // namespace
}  // namespace glintfall
