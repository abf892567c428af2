/*
 * Times three engine services on their own: reading a board from JSON, committing preferences and
 * drawing random numbers. For the JSON case a level is written to text once, before the loop, and
 * only the parsing is measured. The writer and the reader share the Reflect methods and the enum
 * name table below.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/json/json_reader.h"
#include "engine/storage/preferences.h"
#include "engine/util/random.h"

namespace {

enum class BenchPiece { Block1, Block2, Block3, Block4, Ice, Stone };

}  // namespace

// A specialisation must be declared in a namespace that encloses the template, and before its
// first use, so the unnamed namespace is closed and reopened around it.
template <>
struct gf::json::EnumNames<BenchPiece> {
    static constexpr std::string_view typeName = "BenchPiece";
    // The names stand in the order of the enumerators: Ice has the value 4 and is names[4].
    static constexpr std::array<std::string_view, 6> names{"Block1", "Block2", "Block3", "Block4", "Ice", "Stone"};
};

namespace {

struct BenchTile {
    BenchPiece type = BenchPiece::Block1;
    int x = 0;
    int y = 0;
    void Reflect(gf::json::Fields& f) {
        f("type", type);
        f("x", x);
        f("y", y);
    }
};

struct BenchLevel {
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<BenchTile> tiles;
    void Reflect(gf::json::Fields& f) {
        f("id", id);
        f("width", width);
        f("height", height);
        f("tiles", tiles);
    }
};

// A 9 x 9 board file, the size of a typical level.
void BM_JsonReadLevel(benchmark::State& state) {
    BenchLevel level;
    level.id = 12;
    level.width = 9;
    level.height = 9;
    // Tile 13, for example, becomes Block2 at x = 4, y = 1.
    for (int i = 0; i < 81; ++i) level.tiles.push_back({static_cast<BenchPiece>(i % 6), i % 9, i / 9});
    const std::string text = gf::JsonWriter::Write(level).dump();
    for (auto _ : state) {
        BenchLevel out;
        gf::JsonReader reader;
        benchmark::DoNotOptimize(reader.Parse(text, out, "Levels/12"));
    }
}
BENCHMARK(BM_JsonReadLevel);

// One frame's commit of a handful of changed keys, as the end of a busy frame does.
void BM_PreferencesFrameCommit(benchmark::State& state) {
    // mkdtemp overwrites the X's in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "glintfall-bench-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    {
        // The inner block destroys prefs before its folder is deleted.
        gf::Preferences prefs;
        prefs.Open(dir);
        int frame = 0;
        for (auto _ : state) {
            // The value is the frame number, so each key really changes before every commit.
            for (int k = 0; k < state.range(0); ++k) prefs.SetInt("key" + std::to_string(k), frame);
            benchmark::DoNotOptimize(prefs.Commit());
            ++frame;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferencesFrameCommit)->Arg(1)->Arg(10);

void BM_RandomRange(benchmark::State& state) {
    gf::Random random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.Range(0, 6));
}
BENCHMARK(BM_RandomRange);

}  // namespace
