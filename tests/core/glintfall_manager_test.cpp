/*
 * Starts the game's manager on small configuration files and checks what start-up leaves in the
 * preferences, the manager and the log. A test writes its configuration first; StartGame then
 * loads a scene whose Loader brings the manager up and runs one frame. Restart makes the next
 * start a later launch over the same preferences and assets, which is how seeding once and failing
 * cleanly are told apart from seeding each time. The last tests try to bring in a second manager
 * while the first one lives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/glintfall_manager.h"
#include "economy/iap_manager.h"
#include "core/loader.h"
#include "economy/coins_system.h"
#include "economy/lives_system.h"
#include "engine/util/log.h"
#include "support/shell_env.h"

namespace glintfall {
namespace {

// A fixture that cannot be opened gives an empty string, not an error.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(GLINTFALL_TEST_DATA) / "configuration" / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GlintfallManagerTest : public ::testing::Test {
protected:
    // Declared before env, so it is built first and destroyed last and the capture spans the
    // environment's whole life.
    gf::LogCapture log;
    testing::ShellEnv env;

    void UseConfiguration(const std::string& fixture) { env.assets.Write("game_configuration.json", Fixture(fixture)); }

    // A scene carrying a Loader, as every scene that can open first does.
    void RegisterLoaderScene(const std::string& name) {
        env.world().RegisterScene(name,
                                  [](gf::Scene&) { gf::TheWorld().CreateObject("Loader").AddComponent<Loader>(); });
    }
    // The configuration must be in place before this call. The returned reference belongs to the
    // current run and should be taken again after env.Restart().
    GlintfallManager& StartGame() {
        RegisterLoaderScene("Home");
        env.world().LoadSceneNow("Home");
        env.Frame();
        return *GlintfallManager::instance;
    }
};

TEST_F(GlintfallManagerTest, FirstStartSeedsExactlyTheListedKeys) {
    UseConfiguration("seeding.json");
    GlintfallManager& manager = StartGame();
    EXPECT_TRUE(manager.StartedUp());
    EXPECT_NE(manager.iapManager, nullptr);
    EXPECT_EQ(manager.livesSystem, manager.gameObject().GetComponent<LivesSystem>());
    EXPECT_EQ(manager.coinsSystem, manager.gameObject().GetComponent<CoinsSystem>());
    // Two null pointers would also have passed the comparisons above.
    EXPECT_NE(manager.livesSystem, nullptr);
    EXPECT_NE(manager.coinsSystem, nullptr);

    const std::vector<std::pair<std::string, int>> expected{
        {"music_enabled", 1},  {"notifications_enabled", 1}, {"num_boosters_0", 1}, {"num_boosters_1", 1},
        {"num_boosters_2", 3}, {"num_boosters_3", 0},        {"num_coins", 250},    {"num_lives", 4},
        {"sound_enabled", 1}};
    std::vector<std::string> keys;
    for (const auto& [key, value] : expected) {
        keys.push_back(key);
        // The default of -1 tells an absent key from a stored 0, such as num_boosters_3.
        EXPECT_EQ(env.prefs().GetInt(key, -1), value) << key;
    }
    // Four lives of five: the lives system starts its first countdown, which stores when the next
    // life is due. Nothing else may appear.
    keys.insert(keys.begin() + 1, "next_life_time");
    // The key lists are compared in order, so the expected ones stand in name order, with
    // next_life_time at index 1 between music_enabled and notifications_enabled.
    EXPECT_EQ(env.prefs().Keys(), keys);
}

TEST_F(GlintfallManagerTest, LaterStartsChangeNoSeededValueEvenZero) {
    UseConfiguration("seeding.json");
    StartGame();
    // Each value differs from its seed, and the zeros matter most: a start that took 0 for "not
    // set" would turn num_lives back from 0 to 4.
    const std::vector<std::pair<std::string, int>> played{
        {"num_lives", 0},     {"num_boosters_0", 0}, {"num_boosters_2", 7},       {"num_coins", 0},
        {"sound_enabled", 0}, {"music_enabled", 0},  {"notifications_enabled", 0}};
    for (const auto& [key, value] : played) env.prefs().SetInt(key, value);
    env.Restart();
    StartGame();
    for (const auto& [key, value] : played) EXPECT_EQ(env.prefs().GetInt(key, -1), value) << key;
    // Not played with, so it still holds its first seed; seeding that added to the stored count
    // would give 2.
    EXPECT_EQ(env.prefs().GetInt("num_boosters_1", -1), 1);
}

TEST_F(GlintfallManagerTest, AMapEntryFromTheFileReplacesOnlyItsOwnDefault) {
    UseConfiguration("only_dynamite.json");
    const GameConfiguration& config = StartGame().gameConfig;
    EXPECT_EQ(config.boosterNeededMatches.at(BoosterType::HorizontalBomb), 5);
    EXPECT_EQ(config.boosterNeededMatches.at(BoosterType::VerticalBomb), 5);
    EXPECT_EQ(config.boosterNeededMatches.at(BoosterType::Dynamite), 8);
    EXPECT_EQ(config.boosterNeededMatches.at(BoosterType::ColorBomb), 7);
    // Reading the file must neither drop the other entries nor add new ones.
    EXPECT_EQ(config.boosterNeededMatches.size(), 4u);
}

TEST_F(GlintfallManagerTest, ABrokenConfigurationStopsStartUpAndWritesNothing) {
    struct Case {
        const char* fixture;  // nullptr: no configuration file at all
        const char* inMessage;
    };
    const std::vector<Case> cases{
        {nullptr, "game_configuration"},     {"not_json.json", "game_configuration: invalid JSON"},
        {"wrong_type.json", "initialCoins"}, {"null_map.json", "ingameBoostersAvailable"},
        {"unknown_booster.json", "Hammer"},
        {"number_beyond_double.json", "game_configuration: timeToNextLife: number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture ? c.fixture : "missing file");
        // The file outlives a restart, so it is removed for the case that needs none. Removing an
        // absent file is no error.
        std::filesystem::remove(env.assets / "game_configuration.json");
        if (c.fixture) UseConfiguration(c.fixture);
        env.Restart();
        // Cleared before the start, so the error found below belongs to this case.
        log.Clear();
        GlintfallManager& manager = StartGame();
        EXPECT_FALSE(manager.StartedUp());
        EXPECT_NE(manager.StartupError().find(c.inMessage), std::string::npos) << manager.StartupError();
        EXPECT_TRUE(log.Contains(manager.StartupError()));
        EXPECT_EQ(manager.iapManager, nullptr);
        // The configuration has to be read in full before the first key is written, or a failed
        // start would leave half a seeding behind.
        EXPECT_TRUE(env.prefs().Keys().empty());
        // Still the one manager: a later scene does not try again with a second one.
        EXPECT_EQ(GlintfallManager::instance.Get(), &manager);
    }
}

TEST_F(GlintfallManagerTest, ASecondLoaderSceneKeepsTheOneManagerAndItsState) {
    UseConfiguration("seeding.json");
    GlintfallManager& manager = StartGame();
    // A mark that a newly created manager would not carry.
    manager.lastSelectedLevel = 12;
    RegisterLoaderScene("Map");
    env.world().LoadScene("Map");
    env.Frames(2);
    EXPECT_EQ(env.world().ActiveScene().Name(), "Map");
    EXPECT_EQ(GlintfallManager::instance.Get(), &manager);
    // The instance pointer alone would not show a duplicate living beside it.
    EXPECT_EQ(env.world().FindObjectsOfType<GlintfallManager>().size(), 1u);
    EXPECT_EQ(manager.lastSelectedLevel, 12);
}

TEST_F(GlintfallManagerTest, AManagerPlacedWhileOneLivesIsDestroyedAndChangesNothing) {
    UseConfiguration("seeding.json");
    GlintfallManager& manager = StartGame();
    env.prefs().SetInt("num_coins", 3);
    // Another configuration is in place now; the extra manager must not read it or seed from it.
    UseConfiguration("only_dynamite.json");
    // Any seeding by the extra manager would bring this key back, and would show even if it left
    // existing keys alone.
    env.prefs().DeleteKey("num_lives");
    gf::GameObject& extra = gf::Instantiate(GlintfallManager::Template());
    // The plain reference is not usable once the object is destroyed; the weak one turns false
    // instead.
    gf::WeakRef<gf::GameObject> extraRef(extra);
    env.Frame();
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(GlintfallManager::instance.Get(), &manager);
    EXPECT_EQ(manager.gameConfig.initialCoins, 250);
    EXPECT_EQ(env.prefs().GetInt("num_coins"), 3);
    EXPECT_FALSE(env.prefs().HasKey("num_lives"));
}

}  // namespace
}  // namespace glintfall
