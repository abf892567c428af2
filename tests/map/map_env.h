#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/core_module.h"
#include "home/home_module.h"
#include "economy/economy_module.h"
#include "forge/timer_reduction/timer_reduction_module.h"
#include "game/game_module.h"
#include "map/map_module.h"
#include "services/services_module.h"
#include "core/reducible_timer.h"
#include "engine/core/core_log.h"
#include "engine/render/renderer.h"
#include "engine/resources/prefab_registry.h"
#include "engine/resources/resources.h"
#include "engine/storage/save_file_store.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "map/level_button.h"
#include "map/level_scene.h"
#include "map/map_scene_builder.h"
#include "map/order_timer.h"
#include "map/order_button_stars.h"
#include "map/start_order_button.h"
#include "map/upgrade_town.h"
#include "support/ui_env.h"

namespace glintfall::testing {

// Four orders and a town upgrade after order 2 that releases order 3:
//   1: level 1, wall 1          2: levels 2 and 3, wall 2, waits 2 min, gated by town 1
//   3: level 4, waits 4 min     4: levels 5 to 7, wall 2, waits 1 min
inline constexpr const char* kTestOrders = R"({"orders": [
  {"orderNumber": 1, "orderType": "instrumenty", "levels": [1], "minStarsNumber": 1,
   "rewards": {"oneStar": 100, "twoStar": 200, "threeStar": 301}, "msToWait": 0},
  {"orderNumber": 2, "orderType": "topor", "levels": [2, 3], "minStarsNumber": 2,
   "rewards": {"oneStar": 150, "twoStar": 300, "threeStar": 450}, "msToWait": 120000, "upgradeTown": 1},
  {"orderNumber": 3, "orderType": "ring1", "levels": [4], "minStarsNumber": 1,
   "rewards": {"oneStar": 100, "twoStar": 200, "threeStar": 300}, "msToWait": 240000},
  {"orderNumber": 4, "orderType": "darkstaff", "levels": [5, 6, 7], "minStarsNumber": 2,
   "rewards": {"oneStar": 100, "twoStar": 200, "threeStar": 300}, "msToWait": 60000}],
 "townUpgrades": [{"buttonNumber": 1, "upgradePrice": 500, "nextOrder": 3}]})";

// The real engine headless (renderer, tweens, input, resources, the preference store and the save
// files in a temp folder, a manual device clock) with the shell, the map and the timer reduction
// installed, on the test's own orders and minimal level files. `extraModules` are installed after
// those, and `prepare` runs on every new engine before any module (to add an outside service's fake).
// The logical screen the map is laid out on.
struct MapScreen {
    int width = 720;
    int height = 1280;
};

class MapEnv {
public:
    explicit MapEnv(std::vector<Module> extraModules = {}, std::function<void(gf::Engine&)> prepare = {},
                    MapScreen screen = MapScreen())
        : m_extraModules(std::move(extraModules)), m_prepare(std::move(prepare)), m_screen(screen),
          m_scopedClock(clock) {
        gf::Log::SetStderrLevel(gf::LogLevel::Error);
        gf::SetCoreLogger([](gf::CoreLogLevel level, const std::string& line) {
            if (level == gf::CoreLogLevel::Error) gf::Log::Error(line);
        });
        gf::SetSystemLanguageOverride("en");
        env.assets.Write("game_configuration.json", R"({"initialCoins": 600, "initialLives": 5})");
        // The real translations, sounds and fonts; pictures are left out, the map's logic does not need them.
        for (const char* shipped : {"Trans.txt", "Sounds", "Music", "Fonts"}) {
            std::error_code ec;
            const auto from = std::filesystem::path(GLINTFALL_SOURCE_ASSETS) / shipped;
            if (std::filesystem::is_directory(from))
                std::filesystem::create_directory_symlink(from, env.assets.path() / shipped, ec);
            else
                std::filesystem::create_symlink(from, env.assets.path() / shipped, ec);
        }
        env.assets.Write("map_orders.json", kTestOrders);
        env.assets.Write("time_boosters.json", R"({"timeBoosterAmount": [3, 2, 1], "timeBoosterCost": [90, 250, 400]})");
        const char* families[] = {"Metal", "Wood", "Jewelry"};
        for (int level = 1; level <= 7; ++level)
            env.assets.Write("Levels/" + std::to_string(level) + ".json",
                             "{\"id\": " + std::to_string(level) + ", \"machineTypes\": \"" + families[(level - 1) % 3] +
                                 "\"}");
        Install();
    }
    ~MapEnv() {
        gf::SetCoreLogger({});
        gf::Log::SetStderrLevel(gf::LogLevel::Info);
        gf::SetSystemLanguageOverride("");
    }

    // A new run of the game on the same data folder, as after quitting and starting again.
    void Restart() {
        env.Restart();
        Install();
    }

    void OpenMap() {
        env.world().LoadSceneNow(LevelScene::kSceneName);
        Frames(4);
        Settle();
    }
    // Frames until the save-file work and the popups that were asked for are done.
    void Settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            if (gf::SaveFileStore* store = env.engine().Service<gf::SaveFileStore>()) store->Flush();
            env.Frame(1.0 / 30.0);
        }
    }
    void Frames(int n) { env.Frames(n, 1.0 / 30.0); }
    // The wall clock and the game move on together.
    void Pass(double seconds, double step = 0.1) {
        for (double t = 0; t < seconds; t += step) {
            clock->Advance(step);
            env.Frame(step);
        }
    }

    LevelScene* map() { return env.world().FindObjectOfType<LevelScene>(); }
    size_t Popups() { return map() ? map()->OpenPopupCount() : 0; }
    gf::GameObject* TopPopup() { return map() ? map()->TopPopup() : nullptr; }
    StartOrderButton& Order(int n) {
        for (StartOrderButton* o : env.world().FindObjectsOfType<StartOrderButton>(true))
            if (o->orderNumber == n) return *o;
        throw std::runtime_error("no order " + std::to_string(n));
    }
    OrderTimer& Timer(int n) { return *Order(n).timer.Get(); }
    bool CountdownShown(int n) { return Timer(n).timerObject->ActiveSelf(); }
    UpgradeTown& Town(int k) {
        for (UpgradeTown* t : env.world().FindObjectsOfType<UpgradeTown>(true))
            if (t->buttonNumber == k) return *t;
        throw std::runtime_error("no town " + std::to_string(k));
    }
    LevelButton& Level(int n) {
        for (LevelButton* l : env.world().FindObjectsOfType<LevelButton>(true))
            if (l->numLevel == n) return *l;
        throw std::runtime_error("no level " + std::to_string(n));
    }
    // Both kinds of stars the board stores for a won level.
    void Won(int level, int stars) {
        env.prefs().SetInt("level_stars_" + std::to_string(level), stars);
        env.prefs().SetInt("trueLevelStarskey" + std::to_string(level), stars);
        env.prefs().SetInt("next_level", std::max(env.prefs().GetInt("next_level", 0), level + 1));
    }
    int Coins() { return env.prefs().GetInt("num_coins", 0); }
    // The running order's wait, as the store holds it.
    bool HasOrderRecord() { return env.prefs().GetRecord("OrderData.json").has_value(); }

    // Declared first: outlives the engine, whose components read it until the end.
    std::shared_ptr<gf::ManualClock> clock = gf::ManualClock::FromText("2026-06-01T12:00:00");

private:
    void Install() {
        gf::Engine& engine = env.engine();
        gf::Renderer::Options options;
        options.headless = true;
        options.logicalWidth = m_screen.width;
        options.logicalHeight = m_screen.height;
        engine.AddService(std::make_unique<gf::Renderer>(), gf::FrameOrder::Renderer).Init(options);
        engine.AddService(std::make_unique<gf::TweenManager>(), gf::FrameOrder::Tweens);
        // Save files share the preference store's transaction, as in the game.
        engine.AddService(std::make_unique<gf::SaveFileStore>(env.prefs()));
        if (m_prepare) m_prepare(engine);
        // The modules the map needs, as the game lists them.
        std::vector<Module> modules = {CoreModule(), HomeModule(),  ServicesModule(), EconomyModule(),
                                       GameModule(),  MapModule(),      TimerReductionModule()};
        modules.insert(modules.end(), m_extraModules.begin(), m_extraModules.end());
        std::string error;
        if (!InstallModules(engine, modules, env.data.path(), &error)) throw std::runtime_error(error);
    }

    std::vector<Module> m_extraModules;
    std::function<void(gf::Engine&)> m_prepare;
    MapScreen m_screen;
    gf::ScopedClock m_scopedClock;

public:
    UiEnv env;
};

}  // namespace glintfall::testing
