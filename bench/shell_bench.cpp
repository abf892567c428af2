/*
 * Times two operations with Google Benchmark: cycling pooled game objects and parsing a
 * translations text. Both do their setup ahead of the state loop, so only the loop body is
 * measured. Both report items processed, which gives a rate per object or per text row.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/object_pool.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "core/translation_table.h"

namespace glintfall {
namespace {

// A board's refill: take a screenful of pieces from the pool and give them all back.
void BM_PoolTakeAndReturn(benchmark::State& state) {
    gf::Engine engine;
    ObjectPool& pool = engine.world().CreateObject("Pool").AddComponent<ObjectPool>();
    pool.template_ = gf::Prefab{"Piece", [](gf::GameObject& root) {
                                    root.AddComponent<gf::SpriteRenderer>();
                                    root.CreateChild("Shadow").AddComponent<gf::SpriteRenderer>();
                                }};
    const int count = static_cast<int>(state.range(0));
    pool.initialSize = count;
    engine.Frame(int64_t{16'667});
    // Sized once here so that the timed loop never allocates the list.
    std::vector<gf::GameObject*> taken(static_cast<size_t>(count));
    for (auto _ : state) {
        // All copies are taken before the first goes back, so 81 are out at once for the argument
        // 81; returning each one straight away would need only one at a time.
        for (auto& slot : taken) slot = &pool.GetObject();
        for (gf::GameObject* o : taken) pool.ReturnObject(*o);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PoolTakeAndReturn)->Arg(81);

// Reading one language column of a translations file of the game's size.
void BM_TranslationsParse(benchmark::State& state) {
    std::string text = "Key;en;ru\n";
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
        text += "SomeKey" + std::to_string(i) + "K;An English text of a usual length;Русский текст обычной длины\n";
    for (auto _ : state) {
        TranslationTable table = TranslationTable::Parse(text, "ru", {});
        // Using the result keeps the compiler from dropping the parse as dead work.
        benchmark::DoNotOptimize(table.translations.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TranslationsParse)->Arg(600);

}  // namespace
}  // namespace glintfall
