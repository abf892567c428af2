#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace gf {
namespace {

// One frame of a board's worth of falling pieces: each a move with a landing sequence after it.
void BM_TweenStep(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    std::vector<GameObject*> pieces;
    for (int i = 0; i < count; ++i) pieces.push_back(&engine.world().CreateObject("Piece"));
    TweenManager& manager = *TweenManager::Current();
    for (GameObject* piece : pieces) {
        Sequence::Create(piece)
            .Append(DoLocalMove(piece->transform(), {0, -5}, 0.5f).SetEase(Ease::InQuad))
            .Append(DoScale(piece->transform(), 1.1f, 0.1f))
            .Append(DoScale(piece->transform(), 1.0f, 0.1f))
            .SetLoops(-1, LoopType::Yoyo);
    }
    engine.Frame(int64_t{16'667});  // past the frame they were made in, so every step moves them
    for (auto _ : state) manager.Step(16'667, 16'667);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenStep)->Arg(81)->Arg(1000);

// A burst-heavy effect at its fullest: simulation only, no drawing.
void BM_ParticleStep(benchmark::State& state) {
    Engine engine;
    ParticleSystem& ps = engine.world().CreateObject("Sparks").AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.maxParticles = static_cast<int>(state.range(0));
    ps.rateOverTime = static_cast<float>(state.range(0));
    ps.startLifetime = {0.5f, 1.0f};
    ps.startSpeed = {1.0f, 3.0f};
    ps.coneAngle = 120;
    ps.gravity = {0, -9.8f};
    ps.Play();
    for (int i = 0; i < 120; ++i) ps.Step(16'667);
    for (auto _ : state) ps.Step(16'667);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ps.ParticleCount()));
}
BENCHMARK(BM_ParticleStep)->Arg(100)->Arg(2000);

}  // namespace
}  // namespace gf
