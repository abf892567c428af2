/*
 * Steps an engine in fixed 10 ms frames and compares live counts, particle values and drawn pixels
 * with what the emitter settings predict. The fixture supplies an engine and one silent emitter; a
 * test changes the settings, calls Play, runs frames and reads the system back. Several tests add
 * more emitters to the same world, and those advance in the same frames. Since a frame is a fixed
 * slice of time, the expected counts follow from the frame number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/particles/particle_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace gf {
namespace {

class ParticleTest : public ::testing::Test {
public:
    // Members initialise in declaration order: the emitter comes from the engine's world and the
    // system from the emitter, so the engine has to stay first.
    Engine engine;
    GameObject& emitter = engine.world().CreateObject("Sparks");
    ParticleSystem& ps = emitter.AddComponent<ParticleSystem>();

    // Nothing is emitted until a test asks for it. The 10 s lifetime outlasts the runs here, so
    // counts change by emission alone unless a test shortens it.
    ParticleTest() {
        ps.playOnAwake = false;
        ps.rateOverTime = 0.0f;
        ps.startLifetime = 10.0f;
        ps.SetSeed(7);
    }
    // 10 ms frames.
    void Frames(int n) {
        // The argument is in microseconds: 10'000 is 0.01 s, so frame n ends at n × 0.01 s.
        for (int i = 0; i < n; ++i) engine.Frame(int64_t{10'000});
    }
};

struct EmissionCase {
    std::string name;
    std::function<void(ParticleSystem&)> setup;
    std::vector<std::pair<int, size_t>> counts;  // cumulative frame, live particles
    bool emittingAtEnd;
};

TEST_F(ParticleTest, BurstsAndSteadyRateEmitTheirCounts) {
    const std::vector<EmissionCase> cases = {
        {"bursts in one cycle",
         [](ParticleSystem& p) {
             // The burst at 0 s shows after frame 1 and the one at 0.5 s after frame 50, not 49.
             // Without looping, the count stays at 8 and emission is over by frame 120.
             p.loop = false;
             p.bursts = {{0.0f, 5}, {0.5f, 3}};
         },
         {{1, 5}, {49, 5}, {50, 8}, {100, 8}, {120, 8}},
         false},
        {"bursts repeat each cycle",
         [](ParticleSystem& p) {
             // A 0.2 s cycle is 20 frames, so the burst at its start comes again in frames 21 and
             // 41: 3, 6, 9.
             p.duration = 0.2f;
             p.bursts = {{0.0f, 3}};
         },
         {{1, 3}, {20, 3}, {21, 6}, {41, 9}},
         true},
        {"steady rate", [](ParticleSystem& p) { p.rateOverTime = 10; p.loop = false; }, {{9, 0}, {10, 1}, {50, 5}, {100, 10}, {150, 10}}, false},
        {"capped", [](ParticleSystem& p) { p.maxParticles = 20; p.bursts = {{0.0f, 50}}; p.rateOverTime = 100; }, {{1, 20}, {50, 20}}, true},
    };
    // In the steady case 10 per second gives the first particle at frame 10 and the tenth at frame
    // 100, where the single cycle ends. In the capped case the burst of 50 is cut to 20 and the
    // rate adds none, yet the system still counts as emitting.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& p = engine.world().CreateObject(c.name).AddComponent<ParticleSystem>();
        p.playOnAwake = false;
        p.rateOverTime = 0.0f;
        p.startLifetime = 10.0f;
        c.setup(p);
        p.Play();
        int frame = 0;
        // Frames only run forward, so the entries of a case must be in ascending frame order.
        for (const auto& [at, count] : c.counts) {
            while (frame < at) {
                ++frame;
                Frames(1);
            }
            EXPECT_EQ(p.ParticleCount(), count) << "frame " << at;
        }
        EXPECT_EQ(p.IsEmitting(), c.emittingAtEnd);
        // Holds even where emission has ended, because the particles themselves are still living.
        EXPECT_TRUE(p.IsAlive());
        Destroy(p.gameObject());
    }
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ps.startLifetime = {0.1f, 0.3f};
    ps.loop = false;
    ps.duration = 0.1f;  // alive also means still playing its cycle
    ps.bursts = {{0.0f, 100}};
    ps.Play();
    Frames(1);
    EXPECT_EQ(ps.ParticleCount(), 100u);
    Frames(9);  // 0.09 s of age: nobody is due yet
    EXPECT_EQ(ps.ParticleCount(), 100u);
    // Age 0.19 s: some of the lifetimes drawn from 0.1 to 0.3 s have run out, others have not.
    Frames(10);
    EXPECT_GT(ps.ParticleCount(), 0u);
    EXPECT_LT(ps.ParticleCount(), 100u);
    // Age 0.31 s, past the longest lifetime.
    Frames(12);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, StopEndsEmissionAndClearRemovesParticles) {
    ps.rateOverTime = 100;
    ps.startLifetime = 0.2f;
    ps.Play();
    Frames(10);
    EXPECT_EQ(ps.ParticleCount(), 10u);
    ps.Stop();
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsAlive());
    Frames(15);  // one was born each frame; the five oldest reach 0.2 s
    EXPECT_EQ(ps.ParticleCount(), 5u);
    // The youngest particle, born on frame 10, is due at frame 30; this runs to frame 35.
    Frames(10);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsAlive());

    ps.Play();
    Frames(10);
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_TRUE(ps.IsEmitting());  // clearing does not stop emission
    Frames(5);
    EXPECT_EQ(ps.ParticleCount(), 5u);
    // With true, the particles go at once instead of ageing out as after the plain Stop above.
    ps.Stop(true);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, DeactivatingStopsAndClearsAndPlayOnAwakeStartsAgain) {
    ps.playOnAwake = true;
    ps.bursts = {{0.0f, 4}};
    ps.Play();
    Frames(1);
    EXPECT_EQ(ps.ParticleCount(), 4u);
    emitter.SetActive(false);
    EXPECT_FALSE(ps.IsAlive());
    Frames(3);
    // No Play call here: playOnAwake restarts the cycle from its beginning, so the burst at 0 s
    // fires again.
    emitter.SetActive(true);
    EXPECT_TRUE(ps.IsEmitting());
    Frames(1);
    EXPECT_EQ(ps.ParticleCount(), 4u);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameEffect) {
    // Values are compared exactly and in list order. Both runs share one engine, so equality also
    // shows that earlier systems do not shift the random draws.
    auto run = [&](uint64_t seed) {
        ParticleSystem& p = engine.world().CreateObject("Run").AddComponent<ParticleSystem>();
        p.playOnAwake = false;
        p.startLifetime = {0.5f, 1.0f};
        p.startSpeed = {1.0f, 3.0f};
        p.coneAngle = 90;
        p.shapeRadius = 0.5f;
        p.startRotation = {0, 360};
        p.bursts = {{0.0f, 30}};
        p.SetSeed(seed);
        p.Play();
        Frames(20);
        std::vector<float> values;
        for (const Particle& q : p.Particles()) values.insert(values.end(), {q.position.x, q.position.y, q.rotation, q.size});
        Destroy(p.gameObject());
        return values;
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}

TEST_F(ParticleTest, MotionGravityConeSizeAndColourFollowTheSettings) {
    ps.loop = false;
    ps.bursts = {{0.0f, 20}};
    ps.startSpeed = 2.0f;
    ps.direction = 0.0f;
    ps.coneAngle = 60.0f;
    ps.gravity = {0.0f, -10.0f};
    ps.startSize = 1.0f;
    ps.endSizeScale = 0.0f;
    ps.startLifetime = 0.2f;
    ps.startColor = Color(1, 0, 0, 1);
    ps.endColor = Color(0, 0, 1, 0);
    emitter.transform().SetPosition({5, 5});
    ps.Play();
    Frames(11);  // born on the first frame, 0.1 s old now
    ASSERT_EQ(ps.ParticleCount(), 20u);
    for (const Particle& p : ps.Particles()) {
        // Gravity of -10 over 0.1 s took 1 off the y velocity; adding it back gives the launch
        // heading. A 60 degree cone around 0 allows 30 to either side.
        const float heading = std::atan2(p.velocity.y + 1.0f, p.velocity.x) * 180.0f / 3.14159265f;  // gravity taken off
        EXPECT_LE(std::abs(heading), 30.0f + 1e-3f);
        // The launch speed of 2 gives a y velocity of 2·sin(heading); what remains must be
        // gravity's -1.
        EXPECT_NEAR(p.velocity.y - std::sin(std::atan2(p.velocity.y + 1.0f, p.velocity.x)) * 2.0f, -1.0f, 1e-3f);
        // Half of the 0.2 s lifetime has passed, so size and each changing colour channel are
        // midway.
        EXPECT_NEAR(ps.SizeOf(p), 0.5f, 1e-4f);
        const Color c = ps.ColorOf(p);
        EXPECT_NEAR(c.r, 0.5f, 1e-4f);
        EXPECT_NEAR(c.b, 0.5f, 1e-4f);
        EXPECT_NEAR(c.a, 0.5f, 1e-4f);
        // Speed 2 for 0.1 s covers 0.2 units. Gravity shifts that by about 0.05 (½ · 10 · 0.1²),
        // hence the wide tolerance.
        EXPECT_NEAR((ps.WorldPosition(p) - Vec2(5, 5)).Length(), 0.2f, 0.06f);
    }
}

TEST_F(ParticleTest, LocalParticlesFollowTheEmitterWorldOnesStayBehind) {
    ParticleSystem& world = engine.world().CreateObject("World").AddComponent<ParticleSystem>();
    for (ParticleSystem* p : {&ps, &world}) {
        p->playOnAwake = false;
        p->rateOverTime = 0;
        p->startSpeed = 0.0f;
        p->loop = false;
        p->bursts = {{0.0f, 1}};
        p->startLifetime = 10.0f;
    }
    world.simulationSpace = SimulationSpace::World;
    ps.Play();
    world.Play();
    // Both particles must be born at the origin before the emitters move.
    Frames(1);
    emitter.transform().SetPosition({3, 0});
    world.transform().SetPosition({3, 0});
    Frames(1);
    EXPECT_EQ(ps.WorldPosition(ps.Particles()[0]), Vec2(3, 0));
    EXPECT_EQ(world.WorldPosition(world.Particles()[0]), Vec2(0, 0));
}

TEST_F(ParticleTest, UnscaledSystemsRunWhileGameTimeIsStopped) {
    ps.rateOverTime = 100;
    ParticleSystem& real = engine.world().CreateObject("Real").AddComponent<ParticleSystem>();
    real.playOnAwake = false;
    real.rateOverTime = 100;
    real.useUnscaledTime = true;
    ps.Play();
    real.Play();
    // Set before the first frame, so the scaled system receives no time at all.
    engine.time().SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_EQ(real.ParticleCount(), 10u);
}

TEST_F(ParticleTest, DrawsTintedQuadsWhereTheParticlesAre) {
    Renderer& renderer = engine.AddService(std::make_unique<Renderer>(), gf::FrameOrder::Renderer);
    Renderer::Options options;
    options.logicalWidth = 200;
    options.logicalHeight = 200;
    std::string error;
    ASSERT_TRUE(renderer.Init(options, &error)) << error;
    GameObject& eye = engine.world().CreateObject("Camera");
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 5.0f;  // 20 pixels per unit
    camera.backgroundColor = Color::Black();

    ps.startSpeed = 0.0f;
    ps.startSize = 1.0f;
    ps.startColor = Color(1, 0, 0, 1);
    ps.endColor = Color(1, 0, 0, 1);
    ps.bursts = {{0.0f, 1}};
    ps.loop = false;
    emitter.transform().SetPosition({2, 0});
    ps.Play();
    Frames(1);
    renderer.Clear(Color::Black());
    ps.DrawWorld(renderer, camera.WorldToScreenMatrix());
    // The view is 10 units high over 200 pixels, so x = 2 lands at 100 + 2 · 20 = 140. The mask
    // drops the top byte and leaves the colour.
    EXPECT_EQ(renderer.ReadPixel(140, 100) & 0xffffff, 0xff0000u);  // (2, 0) in the world
    // The quad reaches only 0.5 units from its centre, so the middle of the screen stays
    // background.
    EXPECT_EQ(renderer.ReadPixel(100, 100) & 0xffffff, 0x000000u);
    // A fully faded system draws nothing.
    renderer.Clear(Color::Black());
    ps.SetTint(Color(1, 1, 1, 0));
    ps.DrawWorld(renderer, camera.WorldToScreenMatrix());
    EXPECT_EQ(renderer.ReadPixel(140, 100) & 0xffffff, 0x000000u);
}

}  // namespace
}  // namespace gf
