#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/frame_time.h"
#include "engine/core/math.h"
#include "engine/core/tintable.h"
#include "engine/render/picture_cache.h"
#include "engine/render/world_drawable.h"
#include "engine/util/random.h"

namespace gf {

// A value drawn uniformly between two bounds for each particle.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 0;
};

struct Particle {
    Vec2 position;  // in the simulation space
    Vec2 velocity;
    float rotation = 0.0f;       // degrees
    float rotationSpeed = 0.0f;  // degrees per second
    float size = 1.0f;           // at birth, world units
    int64_t age = 0;             // ticks
    int64_t lifetime = 1;        // ticks
};

enum class SimulationSpace {
    Local,  // particles ride along with the emitter
    World,  // once emitted they stay where the world puts them
};

// A small CPU particle effect: bursts and a steady rate over cycles of `duration`, particles with a
// random lifetime, speed inside a cone, gravity, size and colour blended from birth to death and a
// spin, drawn as tinted quads of a picture (plain squares without one) among the sprites. Stepped
// after the updates on game time; the random draws come from its own seedable source, so the same
// seed gives the same effect.
class ParticleSystem : public Component, public Tintable, public WorldDrawable {
public:
    // Emission.
    float duration = 1.0f;
    bool loop = true;
    bool playOnAwake = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 100;
    float shapeRadius = 0.0f;  // emit from a disc of this radius around the emitter

    // Particles.
    MinMax startLifetime{1.0f};
    MinMax startSpeed{1.0f};
    float direction = 90.0f;  // degrees, 90 = up, turned with the emitter
    float coneAngle = 0.0f;   // full width of the cone of directions, degrees
    Vec2 gravity{0.0f, 0.0f}; // world units per second squared
    MinMax startSize{0.2f};
    MinMax startRotation{0.0f};
    MinMax rotationSpeed{0.0f};
    float endSizeScale = 1.0f;  // size at death as a fraction of the size at birth
    Color startColor = Color::White();
    Color endColor = Color::White();
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false;

    // Drawing.
    std::string picture;  // resource path; empty draws squares
    int sortingOrder = 0;
    Color tint = Color::White();  // multiplies every particle (fades of the whole effect)

    void Play();
    // Stops emitting; live particles play out unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Adds particles now, whatever the emission settings say (up to maxParticles).
    void Emit(int count);
    // Emitting, or particles still alive.
    bool IsAlive() const { return m_emitting || !m_particles.empty(); }
    bool IsEmitting() const { return m_emitting; }
    size_t ParticleCount() const { return m_particles.size(); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    // Runs the simulation by `seconds` (the particle manager does this every frame).
    void Simulate(float seconds) { Step(SecondsToTicks(seconds)); }
    void Step(int64_t ticks);

    void SetSeed(uint64_t seed) { m_random.Seed(seed); }
    // Seeds the source each new system takes its own seed from (the game's --seed).
    static void SeedAll(uint64_t seed);

    const std::string& sortingLayerName() const { return m_layerName; }
    void SetSortingLayerName(std::string name);

    // The particle's colour now, before the tint.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // Where a particle is in the world.
    Vec2 WorldPosition(const Particle& p) const;

    Color GetTint() const override { return tint; }
    void SetTint(const Color& c) override { tint = c; }
    int WorldSortingLayerIndex() const override;
    int WorldSortingOrder() const override { return sortingOrder; }
    void DrawWorld(Renderer& renderer, const Affine& worldToScreen) override;

    std::string TypeName() const override { return "ParticleSystem"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleManager;
    void EmitOne();
    void Age(int64_t ticks);
    void EmitFor(int64_t from, int64_t to, bool includeStart);
    float Draw(const MinMax& range) { return m_random.Range(range.min, range.max); }

    std::vector<Particle> m_particles;
    Random m_random{1};
    bool m_emitting = false;
    bool m_freshCycle = false;  // the next step starts a cycle, so a burst at 0 fires
    int64_t m_cycleTime = 0;    // ticks into the current cycle
    double m_rateCredit = 0.0;  // particle-ticks owed by the steady rate
    std::string m_layerName = "Default";
    mutable int m_layerIndex = 0;
    mutable uint32_t m_layerVersion = 0;
    PictureId m_picture = kNoPicture;
    std::string m_resolvedPicture;
    uint32_t m_pictureGeneration = 0;
    bool m_listed = false;  // in the particle manager's list
};

}  // namespace gf
