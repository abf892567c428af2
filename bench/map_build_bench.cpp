// Building the map scene for a long game: the shipped orders again and again until the map holds the
// asked number of levels, from the builder through every button's first frame (drawing left out).
//     build/glintfall_bench --benchmark_filter=MapSceneBuild
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/modules.h"
#include "engine/core/engine.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/asset_locator.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "map/level_scene.h"
#include "map/map_scene_builder.h"

namespace glintfall {
namespace {

namespace fs = std::filesystem;

// The shipped assets with a level file for each of `levels` levels (the shipped ones again and again).
struct LongMapAssets {
    fs::path root;
    fs::path data;
    explicit LongMapAssets(int levels) {
        const fs::path base = fs::temp_directory_path() / ("glintfall-map-bench-" + std::to_string(::getpid()));
        root = base / std::to_string(levels) / "assets";
        data = base / std::to_string(levels) / "data";
        const fs::path shipped = GLINTFALL_SOURCE_ASSETS;
        fs::create_directories(root / "Levels");
        fs::create_directories(data);
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Levels") fs::create_symlink(entry.path(), root / entry.path().filename());
        int shippedLevels = 0;
        for (const auto& entry : fs::directory_iterator(shipped / "Levels"))
            if (entry.path().extension() == ".json") ++shippedLevels;
        // Copies, not links: the game meets plain files.
        for (int n = 1; n <= levels; ++n)
            fs::copy_file(shipped / "Levels" / (std::to_string((n - 1) % shippedLevels + 1) + ".json"),
                          root / "Levels" / (std::to_string(n) + ".json"));
    }
    ~LongMapAssets() {
        std::error_code ec;
        fs::remove_all(root.parent_path().parent_path(), ec);
    }
};

// The shipped orders and towns again and again, numbered on, until the map holds `levels` levels.
// Longer than the order file may be: the build is what is measured, not the file's limits.
OrderCatalog LongCatalog(int levels) {
    const OrderCatalog shipped = LoadOrderCatalog();
    OrderCatalog out;
    int level = 0;
    while (level < levels && !shipped.orders.empty()) {
        const int orderBase = static_cast<int>(out.orders.size());
        const int townBase = static_cast<int>(out.towns.size());
        for (OrderConfig o : shipped.orders) {
            if (level >= levels) break;
            o.orderNumber += orderBase;
            for (int& l : o.levelButtons) l = ++level;
            if (o.upgradeTown != 0) o.upgradeTown += townBase;
            out.orders.push_back(o);
        }
        for (TownUpgradeConfig t : shipped.towns) {
            t.buttonNumber += townBase;
            t.nextOrder += orderBase;
            out.towns.push_back(t);
        }
    }
    return out;
}

void BM_MapSceneBuild(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    LongMapAssets assets(levels);
    gf::Log::SetStderrLevel(gf::LogLevel::Error);
    const fs::path previousRoot = gf::AssetLocator::Root();
    gf::AssetLocator::SetRoot(assets.root);
    gf::SortingLayers::Set(SortingLayerNames());
    {
        gf::Engine engine;
        auto store = std::make_unique<gf::Preferences>();
        store->Open(assets.data.string());
        gf::Preferences& prefs = engine.AddService(std::move(store));
        engine.AddService(std::make_unique<gf::SaveFileStore>(prefs));
        engine.AddService(std::make_unique<gf::TweenManager>(), gf::FrameOrder::Tweens);
        std::string error;
        if (!InstallModules(engine, GameModules(), assets.data, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const OrderCatalog catalog = LongCatalog(levels);
        engine.world().RegisterScene(LevelScene::kSceneName, [&catalog](gf::Scene&) { BuildMapScene(catalog); });
        engine.world().RegisterScene("BenchEmpty", [](gf::Scene&) {});
        for (auto _ : state) {
            engine.world().LoadSceneNow(LevelScene::kSceneName);
            engine.Frame(int64_t{16'667});
            state.PauseTiming();
            engine.world().LoadSceneNow("BenchEmpty");
            engine.Frame(int64_t{16'667});
            state.ResumeTiming();
        }
        state.counters["levels"] = levels;
    }
    gf::AssetLocator::SetRoot(previousRoot);
    gf::Log::SetStderrLevel(gf::LogLevel::Info);
}
BENCHMARK(BM_MapSceneBuild)->Arg(90)->Arg(900)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glintfall
