/*
 * Keeps weak references to particle systems and steps the active ones each frame, with Add and the
 * pruning in Step sharing m_listed so that a system is listed once.
 */
#include "engine/particles/particle_manager.h"

#include "engine/particles/particle_system.h"

namespace gf {

ParticleManager* ParticleManager::Current() {
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    return &engine->GetOrAdd<ParticleManager>();
}

void ParticleManager::Add(ParticleSystem& system) {
    if (system.m_listed) return;
    system.m_listed = true;
    m_systems.emplace_back(&system);
}

void ParticleManager::OnAfterUpdate() {
    const FrameTime& time = Engine::Current().time();
    Step(SecondsToTicks(time.DeltaTime()), SecondsToTicks(time.UnscaledDeltaTime()));
}

void ParticleManager::Step(int64_t scaledTicks, int64_t unscaledTicks) {
    // Index loop over a list that systems enabled during a step may grow.
    for (size_t i = 0; i < m_systems.size(); ++i) {
        ParticleSystem* system = m_systems[i].Get();
        if (system && system->IsActiveAndEnabled()) system->Step(system->useUnscaledTime ? unscaledTicks : scaledTicks);
    }
    // Pruning waits until the loop is done, so no index shifts under it. A dropped system that
    // still exists gets its flag cleared, or Add would return early when it is enabled again.
    std::erase_if(m_systems, [](const WeakRef<ParticleSystem>& ref) {
        ParticleSystem* system = ref.Get();
        if (system && system->IsActiveAndEnabled()) return false;
        if (system) system->m_listed = false;
        return true;
    });
}

}  // namespace gf
