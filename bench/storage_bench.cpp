// The store's start-up checks on a store the size a player reaches after every level: the full
// integrity check, and the whole Open (proof of writing, check, load).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/storage/preferences.h"
#include "engine/util/log.h"

namespace {

namespace fs = std::filesystem;

// All 250 levels played (stars, counted stars, best score), boosters, tutorials, settings, and the
// three save files.
fs::path RealisticStore() {
    // The static local builds the store on the first call only, so both benchmarks share one
    // directory and later calls just return its path.
    static const fs::path dir = [] {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string that ends in them.
        std::string pattern = (fs::temp_directory_path() / "glintfall-bench-XXXXXX").string();
        fs::path made = mkdtemp(pattern.data());
        gf::Preferences prefs;
        prefs.Open(made.string());
        for (int level = 1; level <= 250; ++level) {
            const std::string id = std::to_string(level);
            // The remainder keeps stars within 1 to 3: level 3 gets 1, level 4 gets 2, level 5
            // gets 3. With three keys a level the loop sets 750 values, and the last score is 1000
            // + 250 * 37 = 10250.
            prefs.SetInt("level_stars_" + id, level % 3 + 1);
            prefs.SetInt("trueLevelStarskey" + id, level % 3 + 1);
            prefs.SetInt("level_score_" + id, 1000 + level * 37);
        }
        for (int n = 0; n < 4; ++n) prefs.SetInt("num_boosters_" + std::to_string(n), 3);
        for (int n = 0; n < 60; ++n) prefs.SetInt("tutorialKey" + std::to_string(n), 1);
        prefs.SetInt("next_level", 251);
        prefs.SetInt("num_coins", 12345);
        prefs.SetString("next_life_time", "5249594719999999999");
        prefs.SetRecord("OrderData.json", R"({"orderStartTime":638500000000000000,"timeWallInMs":1800000})");
        prefs.SetRecord("J_RewardData.json", R"({"rewardType":1,"amount":50})");
        prefs.SetRecord("DailyRewardData.json", R"({"DaysInTotal":7,"RewardReceived":[true,true,false,false,false,false,false],"Day":2})");
        prefs.Save();
        return made;
    }();
    return dir;
}

void IntegrityCheck(benchmark::State& state) {
    const fs::path file = RealisticStore() / "prefs.sqlite";
    sqlite3* db = nullptr;
    // Opened read-only, so repeated checks leave the shared store as the other benchmark expects
    // it.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
        // One step is enough: on a sound database SQLite walks the whole file before it returns
        // its single "ok" row. Preparing and finalizing the statement are timed too.
        benchmark::DoNotOptimize(sqlite3_step(s));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(IntegrityCheck)->Unit(benchmark::kMicrosecond);

void OpenTheStore(benchmark::State& state) {
    gf::Log::SetStderrEnabled(false);
    // Fetched before the loop, so building the store is not part of the measured time.
    const std::string dir = RealisticStore().string();
    for (auto _ : state) {
        // A new object each pass makes every Open start from nothing; its destruction is timed as
        // well.
        gf::Preferences prefs;
        benchmark::DoNotOptimize(prefs.Open(dir));
    }
}
BENCHMARK(OpenTheStore)->Unit(benchmark::kMicrosecond);

}  // namespace
