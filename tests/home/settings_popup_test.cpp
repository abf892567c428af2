/*
 * Opens the settings popup over the home scene and checks that saving it untouched changes nothing
 * and that a reset removes exactly the progress it should. The fixture puts a save file store on
 * top of the preferences, installs the modules and then loads the home scene. Both tests write
 * preferences first, call the popups' handlers directly, let time run and compare what is stored.
 * Save files are handled through queued operations, so the store is flushed before a result is
 * read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/core_module.h"
#include "home/home_module.h"
#include "home/home_scene.h"
#include "core/module.h"
#include "home/settings_popup.h"
#include "economy/coins_system.h"
#include "economy/economy_module.h"
#include "engine/storage/save_file_store.h"
#include "engine/time/clock.h"
#include "engine/util/log.h"
#include "services/services_module.h"
#include "support/temp_dir.h"
#include "support/ui_env.h"

namespace glintfall {
namespace {

// The home scene with the real modules and the real preference store on a temp folder, whose
// records hold the save files as the game keeps them.
class SettingsPopupTest : public ::testing::Test {
protected:
    gf::LogCapture log;
    testing::UiEnv env;
    // Owned by the engine; this pointer only gives the tests access to it.
    gf::SaveFileStore* store = nullptr;

    void SetUp() override {
        gf::SetSystemLanguageOverride("en");
        env.assets.Write("game_configuration.json", R"({"initialCoins": 100, "initialLives": 5})");
        env.assets.Write("Trans.txt", "Key;en;ru\nSettingsK;Settings;Настройки\n");
        store = &env.engine().AddService(std::make_unique<gf::SaveFileStore>(env.prefs()), gf::FrameOrder::SaveFiles);
        ASSERT_TRUE(InstallModules(env.engine(), {CoreModule(), HomeModule(), ServicesModule(), EconomyModule()}, env.data.path()));
        // Has to be stored before the scene loads, so that no question about consent gets in the
        // way of the settings popup.
        env.prefs().SetString("GDRP", "exist");
        env.world().LoadSceneNow(HomeScene::kSceneName);
        env.Frames(3);
    }
    void TearDown() override { gf::SetSystemLanguageOverride(""); }

    // Goes through the home scene's own button handler and waits a second for the popup. The
    // reference is good only as long as that popup lives, so each opening needs a new call.
    SettingsPopup& Open() {
        env.world().FindObjectOfType<HomeScene>()->OnSettingsButtonPressed();
        env.Run(1.0, 0.05);
        SettingsPopup* popup = env.world().FindObjectOfType<SettingsPopup>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    bool SaveExists(const std::string& name) {
        // Exists only queues the question; the answer is in op->exists once Flush has completed
        // it.
        auto op = store->Exists(name);
        store->Flush();
        return op->exists;
    }
};

TEST_F(SettingsPopupTest, SaveWithoutTouchingAnythingKeepsEverySavedChoice) {
    struct Case {
        int sound, music, notifications, avatar;
    };
    // The rows mix on and off, so a control that ignored its stored value, or took another's,
    // would show up in at least one of them.
    const std::vector<Case> cases{{1, 1, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sound) + std::to_string(c.music) + std::to_string(c.notifications) +
                     std::to_string(c.avatar));
        env.prefs().SetInt("sound_enabled", c.sound);
        env.prefs().SetInt("music_enabled", c.music);
        env.prefs().SetInt("notifications_enabled", c.notifications);
        env.prefs().SetInt("avatar_selected", c.avatar);
        SettingsPopup& popup = Open();
        // The slider holds a float, so a stored switch appears as exactly 0 or 1.
        EXPECT_EQ(popup.soundSlider->value(), static_cast<float>(c.sound));
        EXPECT_EQ(popup.notificationsToggle->isOn(), c.notifications == 1);
        popup.OnSaveButtonPressed();
        env.Run(1.0, 0.05);
        EXPECT_EQ(env.prefs().GetInt("sound_enabled"), c.sound);
        EXPECT_EQ(env.prefs().GetInt("music_enabled"), c.music);
        EXPECT_EQ(env.prefs().GetInt("notifications_enabled"), c.notifications);
        EXPECT_EQ(env.prefs().GetInt("avatar_selected"), c.avatar);
    }
}

TEST_F(SettingsPopupTest, TheResetTakesOnlyTheProgressAndOnlyOnceConfirmed) {
    gf::Preferences& prefs = env.prefs();
    prefs.SetInt("next_level", 40);
    // The two ends and the middle of the range 1 to 200 that the reset covers.
    for (int i : {1, 117, 200}) {
        prefs.SetInt("level_stars_" + std::to_string(i), 3);
        prefs.SetInt("OrderButtonKeyxx" + std::to_string(i), 1);
        prefs.SetString("lastOpenTimeOrderTimer" + std::to_string(i), "638000000000000000");
    }
    prefs.SetInt("level_stars_201", 2);  // beyond the levels that ship: not the reset's
    prefs.SetInt("activeOrderNumberkey", 7);
    prefs.SetInt("nextOrderButtonppkeyxx", 8);
    prefs.SetInt("DayOfYear", 120);
    prefs.SetString("startTimerTime", "1");
    // Several of these names closely resemble ones that are reset, such as level_score_117 beside
    // level_stars_117, so clearing by a loose match would be caught.
    const std::vector<std::pair<std::string, int>> kept{
        {"level_score_117", 9000}, {"num_boosters_2", 6}, {"trueLevelStarskey", 90}, {"trueLevelStarskey117", 3},
        {"orderpopuprewardgivenkey7", 1}, {"UpgradeTownKey1", 1}, {"tutorialKeyFirstTap", 1}, {"journeymanLvl", 4}};
    for (const auto& [key, value] : kept) prefs.SetInt(key, value);
    // Two save files, of which the reset may remove only the orders.
    store->Save("OrderData.json", R"({"orders": []})");
    store->Save("ForgeData.json", R"({})");
    store->Flush();
    const int coins = CoinsSystem::Coins();

    // Cancel changes nothing.
    SettingsPopup& popup = Open();
    popup.OnResetProgressButtonPressed();
    env.Run(1.0, 0.05);
    ResetProgressPopup* confirm = env.world().FindObjectOfType<ResetProgressPopup>();
    ASSERT_NE(confirm, nullptr);
    confirm->OnCancelButtonPressed();
    env.Run(1.0, 0.05);
    EXPECT_EQ(prefs.GetInt("next_level"), 40);
    EXPECT_TRUE(prefs.HasKey("level_stars_117"));
    EXPECT_TRUE(SaveExists("OrderData.json"));

    // The same settings popup is used again, so cancelling must have closed the question alone.
    popup.OnResetProgressButtonPressed();
    env.Run(1.0, 0.05);
    // Looked up anew, because the earlier pointer belongs to the cancelled popup.
    confirm = env.world().FindObjectOfType<ResetProgressPopup>();
    ASSERT_NE(confirm, nullptr);
    confirm->OnConfirmButtonPressed();
    env.Run(1.0, 0.05);
    store->Flush();

    // The default of -1 tells a stored 0 from a missing key: the reset must write 0, not just
    // delete the entry.
    EXPECT_EQ(prefs.GetInt("next_level", -1), 0);
    // Covers the whole range, though only three numbers were stored, so the reset may not leave a
    // new entry behind for any level either.
    for (int i = 1; i <= 200; ++i) {
        EXPECT_FALSE(prefs.HasKey("level_stars_" + std::to_string(i))) << i;
        EXPECT_FALSE(prefs.HasKey("OrderButtonKeyxx" + std::to_string(i))) << i;
        EXPECT_FALSE(prefs.HasKey("lastOpenTimeOrderTimer" + std::to_string(i))) << i;
    }
    for (const char* key : {"activeOrderNumberkey", "nextOrderButtonppkeyxx", "DayOfYear", "startTimerTime"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_FALSE(SaveExists("OrderData.json"));
    EXPECT_TRUE(SaveExists("ForgeData.json"));
    EXPECT_EQ(prefs.GetInt("level_stars_201"), 2);
    for (const auto& [key, value] : kept) EXPECT_EQ(prefs.GetInt(key), value) << key;
    EXPECT_EQ(CoinsSystem::Coins(), coins);
    // The reset happens in place, with the player still on the home scene.
    EXPECT_EQ(env.world().ActiveScene().Name(), HomeScene::kSceneName);
}

}  // namespace
}  // namespace glintfall
