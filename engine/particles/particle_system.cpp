/*
 * Simulates and draws the particles of one emitter on an integer tick clock. Step first ages and
 * moves the living particles, then cuts the elapsed time at the ends of the emission cycle and
 * passes each slice to EmitFor, which fires bursts and turns the rate into EmitOne calls. New
 * particles therefore first move in the following step. Play and OnEnable register the system with
 * ParticleManager, which drives Step; DrawWorld leaves the particles unchanged and derives colour
 * and size from their age.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/particles/particle_manager.h"
#include "engine/render/draw_types.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"

namespace gf {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Every system draws its own seed from this source in Awake, so SeedAll affects only systems that
// awake after it.
Random& SeedSource() {
    static Random source(0x5eed5eed5eedull);
    return source;
}

// 0 degrees points along +x and 90 along +y.
Vec2 Direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

}  // namespace

void ParticleSystem::SeedAll(uint64_t seed) { SeedSource().Seed(seed); }

void ParticleSystem::Awake() { m_random.Seed(SeedSource().NextU64()); }

void ParticleSystem::OnEnable() {
    if (ParticleManager* manager = ParticleManager::Current()) manager->Add(*this);
    // Runs on each enable, not just the first.
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Play() {
    if (m_emitting) return;
    m_emitting = true;
    // Makes the next Step include time 0, without which a burst at 0 would be missed.
    m_freshCycle = true;
    m_cycleTime = 0;
    m_rateCredit = 0.0;
    // An inactive system is not listed here; OnEnable does that later.
    if (IsActiveAndEnabled())
        if (ParticleManager* manager = ParticleManager::Current()) manager->Add(*this);
}

// Without clear, living particles run out their lifetime, since Step ages them before it looks at
// m_emitting.
void ParticleSystem::Stop(bool clear) {
    m_emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::SetSortingLayerName(std::string name) {
    m_layerName = std::move(name);
    m_layerVersion = 0;
}

int ParticleSystem::WorldSortingLayerIndex() const {
    // The name is looked up again only after a version change.
    if (m_layerVersion != SortingLayers::Version()) {
        m_layerIndex = SortingLayers::IndexOf(m_layerName);
        m_layerVersion = SortingLayers::Version();
    }
    return m_layerIndex;
}

void ParticleSystem::Step(int64_t ticks) {
    ticks = std::max<int64_t>(ticks, 0);
    Age(ticks);
    if (!m_emitting) return;
    // At least one tick: a looping cycle of length 0 would never use up the remaining time, and
    // the loop below would not end.
    const int64_t cycle = std::max<int64_t>(SecondsToTicks(duration), 1);
    int64_t t = m_cycleTime;
    int64_t left = ticks;
    bool includeStart = m_freshCycle;
    m_freshCycle = false;
    for (;;) {
        // With a cycle of 100, t at 80 and 50 ticks left, this emits for 80 to 100 and then for 0
        // to 30.
        const int64_t step = std::min(left, cycle - t);
        EmitFor(t, t + step, includeStart);
        includeStart = false;
        t += step;
        left -= step;
        if (t >= cycle) {
            if (!loop) {
                m_emitting = false;
                break;
            }
            t = 0;
            if (left == 0) {
                m_freshCycle = true;  // the next cycle's opening burst belongs to the next step
                break;
            }
            includeStart = true;
            continue;
        }
        if (left == 0) break;
    }
    m_cycleTime = t;
}

void ParticleSystem::EmitFor(int64_t from, int64_t to, bool includeStart) {
    for (const ParticleBurst& burst : bursts) {
        const int64_t at = SecondsToTicks(burst.time);
        // The interval excludes its start and includes its end, so a burst on the border of two
        // slices fires once. includeStart adds the start at the beginning of a cycle.
        if ((from < at && at <= to) || (includeStart && at == from)) Emit(burst.count);
    }
    if (rateOverTime > 0.0f) {
        // Credit counts particles times ticks per second, which avoids a division. A rate of 10
        // over half a second pays for five particles; any remainder carries over to the next
        // slice.
        m_rateCredit += static_cast<double>(rateOverTime) * static_cast<double>(to - from);
        while (m_rateCredit >= static_cast<double>(kTicksPerSecond)) {
            m_rateCredit -= static_cast<double>(kTicksPerSecond);
            EmitOne();
        }
    }
}

void ParticleSystem::EmitOne() {
    // The credit is spent even when the emitter is full, so no backlog bursts out later.
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    Particle p;
    // At least one tick, because ColorOf and SizeOf divide by the lifetime.
    p.lifetime = std::max<int64_t>(SecondsToTicks(Draw(startLifetime)), 1);
    const float speed = Draw(startSpeed);
    const float spread = coneAngle > 0.0f ? m_random.Range(-coneAngle * 0.5f, coneAngle * 0.5f) : 0.0f;
    Vec2 offset{};
    if (shapeRadius > 0.0f) {
        // The square root spreads points evenly over the disc's area; a plain random radius would
        // crowd them at the centre. A draw of 0.25 gives half the radius.
        const float r = shapeRadius * std::sqrt(m_random.Value01());
        offset = Direction(m_random.Range(0.0f, 360.0f)) * r;
    }
    p.size = Draw(startSize);
    p.rotation = Draw(startRotation);
    p.rotationSpeed = Draw(rotationSpeed);
    if (simulationSpace == SimulationSpace::Local) {
        p.position = offset;
        p.velocity = Direction(direction + spread) * speed;
    } else {
        // World-space particles take the emitter's transform once, at birth, and do not follow it
        // afterwards.
        p.position = transform().TransformPoint(offset);
        p.velocity = Direction(direction + spread + transform().Rotation()) * speed;
    }
    m_particles.push_back(p);
}

void ParticleSystem::Age(int64_t ticks) {
    if (m_particles.empty() || ticks == 0) return;
    // The predicate also advances the age, which works because std::erase_if applies it exactly
    // once per particle.
    std::erase_if(m_particles, [ticks](Particle& p) {
        p.age += ticks;
        return p.age >= p.lifetime;
    });
    const float dt = static_cast<float>(TicksToSeconds(ticks));
    // Gravity pulls down the world even when the particles live in the emitter's turned space.
    const Vec2 g = simulationSpace == SimulationSpace::Local ? transform().WorldToLocal().ApplyVector(gravity) : gravity;
    for (Particle& p : m_particles) {
        // Velocity changes first and the position uses the new value: from rest, gravity -10 and
        // dt 0.1 give velocity -1 and a move of -0.1.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = static_cast<float>(static_cast<double>(p.age) / static_cast<double>(p.lifetime));
    return Color::Lerp(startColor, endColor, Clamp01(t));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = static_cast<float>(static_cast<double>(p.age) / static_cast<double>(p.lifetime));
    return p.size * Lerp(1.0f, endSizeScale, Clamp01(t));
}

Vec2 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::Local ? transform().TransformPoint(p.position) : p.position;
}

void ParticleSystem::DrawWorld(Renderer& renderer, const Affine& worldToScreen) {
    if (m_particles.empty() || tint.a <= 0.0f) return;
    if (picture.empty()) {
        m_picture = kNoPicture;
    } else if (m_pictureGeneration != renderer.Generation() || m_resolvedPicture != picture) {
        // Looked up again only when the name or the renderer's generation changes.
        m_picture = renderer.FindPicture(picture);
        m_pictureGeneration = renderer.Generation();
        m_resolvedPicture = picture;
    }
    Vec2 shape{1.0f, 1.0f};
    if (m_picture != kNoPicture) {
        const Vec2 natural = renderer.PictureSize(m_picture);
        // Height is fixed at 1, so a 200 by 100 picture becomes 2 by 1 and the particle size sets
        // its height.
        if (natural.x > 0 && natural.y > 0) shape = {natural.x / natural.y, 1.0f};
    }
    const Rect unit{-0.5f * shape.x, -0.5f * shape.y, shape.x, shape.y};
    const Affine toScreen = simulationSpace == SimulationSpace::Local ? worldToScreen * transform().LocalToWorld() : worldToScreen;
    for (const Particle& p : m_particles) {
        const Color c = ColorOf(p) * tint;
        const float s = SizeOf(p);
        if (c.a <= 0.0f || s <= 0.0f) continue;
        const Quad quad = Quad::FromLocal(toScreen * Affine::Trs(p.position, p.rotation, {s, s}), unit);
        if (m_picture != kNoPicture) {
            renderer.DrawPicture(m_picture, quad, UvRect{}, c);
        } else {
            renderer.DrawSolid(quad, c);
        }
    }
}

}  // namespace gf
