#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace gf {

class ParticleSystem;

// Steps every active particle system once per frame, after the component updates and the tweens.
// Installed on the engine the first time a particle system is enabled.
class ParticleManager final : public EngineService {
public:
    static constexpr FrameOrder kFrameOrder = FrameOrder::Particles;

    // The current engine's manager, installed on first use; nullptr when no engine runs.
    static ParticleManager* Current();

    void Add(ParticleSystem& system);
    size_t SystemCount() const { return m_systems.size(); }
    void Step(int64_t scaledTicks, int64_t unscaledTicks);
    void OnAfterUpdate() override;

private:
    std::vector<WeakRef<ParticleSystem>> m_systems;
};

}  // namespace gf
