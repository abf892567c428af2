/*
 * Runs tweens through real engine frames of 10 ms and checks the values they write, the callbacks
 * they fire and the state their handles report. With a linear ease a 0.1 s tween covers a tenth of
 * its way per frame, so expected values can be worked out by hand. Timing, kill, shortcut and
 * rotation checks are tables whose cases run in turn on the same objects, so each case resets what
 * it needs or builds on the end of the one before. The last test uses no fixture, because the
 * fixture brings an engine with it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tween_fixture.h"

namespace gf {
namespace {

using testing::Probe;
using TweenTest = testing::TweenFixture;

// From 0 to 10 in ten frames is one unit per frame: 1 after the first, 5 after the fifth. The end
// is compared exactly, so the last step must land on 10 itself and not on a rounded sum.
TEST_F(TweenTest, ValueTweenStepsLinearlyAndFinishesOnce) {
    int completes = 0, kills = 0;
    Tween t = ValueTween(10.0f, 0.1f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(1);
    EXPECT_NEAR(probe.value, 1.0f, 1e-5f);
    Frames(4);
    EXPECT_NEAR(probe.value, 5.0f, 1e-5f);
    EXPECT_TRUE(t.IsPlaying());
    Frames(5);
    EXPECT_EQ(probe.value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // A finished tween never writes again.
    probe.value = 3.0f;
    Frames(5);
    EXPECT_EQ(probe.value, 3.0f);
    EXPECT_EQ(completes, 1);
    // The handle outlives its tween. Completing or killing through it now must not fire either
    // callback a second time.
    t.Complete();
    t.Kill(true);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

struct TimingCase {
    std::string name;
    float delay;
    float duration;
    int loops;
    LoopType type;
    // Frames must ascend, since the loop below only runs forward.
    std::vector<std::pair<int, float>> checks;  // cumulative frame, value
    int completeFrame;                          // -1: never completes
    int stepCompletes;                          // counted after the last check
};

TEST_F(TweenTest, DelaysLoopsAndZeroDurationFollowTheTimeline) {
    // On a loop boundary Restart already shows the next loop's start, so "restart x3" reads 0 at
    // frame 20, but the final loop stays on 10. Yoyo runs odd loops backwards: frame 113 of
    // "forever yoyo" is 3 frames into loop 11, counting from 0, which gives 10 - 3 = 7 after 11
    // finished loops. With zero duration the three loops collapse into a single step that ends on
    // 10.
    const std::vector<TimingCase> cases = {
        {"plain", 0, 0.1f, 1, LoopType::Restart, {{5, 5}, {10, 10}}, 10, 1},
        {"delay", 0.05f, 0.1f, 1, LoopType::Restart, {{5, 0}, {6, 1}, {15, 10}}, 15, 1},
        {"restart x3", 0, 0.1f, 3, LoopType::Restart, {{15, 5}, {20, 0}, {25, 5}, {30, 10}}, 30, 3},
        {"yoyo x2", 0, 0.1f, 2, LoopType::Yoyo, {{5, 5}, {10, 10}, {13, 7}, {20, 0}}, 20, 2},
        {"yoyo x3", 0, 0.1f, 3, LoopType::Yoyo, {{25, 5}, {30, 10}}, 30, 3},
        {"forever", 0, 0.1f, -1, LoopType::Restart, {{105, 5}}, -1, 10},
        {"forever yoyo", 0, 0.1f, -1, LoopType::Yoyo, {{103, 3}, {113, 7}}, -1, 11},
        {"zero duration", 0, 0.0f, 1, LoopType::Restart, {{1, 10}}, 1, 1},
        {"zero duration, delay", 0.03f, 0.0f, 3, LoopType::Yoyo, {{2, 0}, {3, 10}}, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probe.value = 0.0f;
        int completeFrame = -1, steps = 0, frame = 0;
        Tween t = ValueTween(10.0f, c.duration)
                      .SetDelay(c.delay)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { completeFrame = frame; })
                      .OnStepComplete([&] { ++steps; });
        for (const auto& [at, value] : c.checks) {
            while (frame < at) {
                // Counted before the frame runs, so OnComplete records the number of the frame it
                // fires in.
                ++frame;
                Frames(1);
            }
            EXPECT_NEAR(probe.value, value, 1e-4f) << "frame " << at;
        }
        EXPECT_EQ(completeFrame, c.completeFrame);
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(t.IsActive(), c.completeFrame < 0);
        // The endless cases are still running here. Left alive, they would write over the next
        // case's value and call back into locals of this iteration.
        t.Kill();
    }
}

// The start becomes 5 when the delay ends on frame 5, so halfway to 10 is 7.5. A start taken at
// creation would give 5 instead.
TEST_F(TweenTest, StartIsReadWhenTheDelayEnds) {
    ValueTween(10.0f, 0.1f).SetDelay(0.05f);
    Frames(2);
    probe.value = 5.0f;  // moved by someone else while the tween waits
    Frames(3);
    EXPECT_EQ(probe.value, 5.0f);
    Frames(5);
    EXPECT_NEAR(probe.value, 7.5f, 1e-4f);
}

// Runs a function in its first Update, as game code making a tween mid-frame does.
class OnFirstUpdate : public Component {
public:
    explicit OnFirstUpdate(std::function<void()> fn) : m_fn(std::move(fn)) {}

protected:
    void Update() override {
        // The member is emptied before the call, so later updates do nothing, and the function
        // object stays alive in the temporary while it runs.
        if (m_fn) std::exchange(m_fn, nullptr)();
    }

private:
    std::function<void()> m_fn;
};

// The tween is made in frame 1 and gains no time from it. Five more frames bring it to 5, and its
// tenth counted frame is frame 11.
TEST_F(TweenTest, TweenMadeDuringAFrameCountsTimeFromTheNextFrame) {
    int completedOn = -1;
    other.AddComponent<OnFirstUpdate>([&] { ValueTween(10.0f, 0.1f).OnComplete([&] { completedOn = int(FrameNo()); }); });
    Frames(1);
    EXPECT_EQ(probe.value, 0.0f);
    Frames(5);
    EXPECT_NEAR(probe.value, 5.0f, 1e-4f);
    Frames(5);
    EXPECT_EQ(completedOn, 11);
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndRelativeAddsToTheStart) {
    probe.value = 3.0f;
    ValueTween(10.0f, 0.1f).From();
    EXPECT_EQ(probe.value, 10.0f);
    Frames(5);
    EXPECT_NEAR(probe.value, 6.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(probe.value, 3.0f);

    probe.value = 2.0f;
    ValueTween(5.0f, 0.1f).SetRelative();
    Frames(10);
    EXPECT_EQ(probe.value, 7.0f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeIsStopped) {
    float scaled = 0.0f, unscaled = 0.0f;
    DoFloat(0.0f, 10.0f, 0.1f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    DoFloat(0.0f, 10.0f, 0.1f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    engine.time().SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 5.0f, 1e-4f);
    // At double speed two frames are 20 ms each in game time, which takes the scaled tween from 0
    // to 4. The unscaled one gains two plain frames, from 5 to 7.
    engine.time().SetTimeScale(2.0f);
    Frames(2);
    EXPECT_NEAR(scaled, 4.0f, 1e-4f);
    EXPECT_NEAR(unscaled, 7.0f, 1e-4f);
}

struct KillCase {
    std::string name;
    // Returns how many tweens were killed. Killing by handle gives no count, so those cases return
    // 1 themselves.
    std::function<int(TweenManager&, Tween&, Probe&, GameObject&, GameObject&)> kill;
    // Expected both as the returned count and as the number of OnKill calls.
    int killed;
    std::vector<bool> activeAfter;  // a (probe value, id 7), b (float "fade"), c (other's transform)
    int completes;
};

TEST_F(TweenTest, KillByHandleIdTargetOrAll) {
    // Killing by an object also reaches tweens that target its components: the probe's tween for
    // one object, the transform's for the other. The "fade" tween is made without a target, so
    // only its id or KillAll finds it. Completions are expected only where true is passed.
    const std::vector<KillCase> cases = {
        {"handle", [](auto&, Tween& a, auto&, auto&, auto&) { a.Kill(); return 1; }, 1, {false, true, true}, 0},
        {"handle, complete", [](auto&, Tween& a, auto&, auto&, auto&) { a.Kill(true); return 1; }, 1, {false, true, true}, 1},
        {"int id", [](TweenManager& m, auto&, auto&, auto&, auto&) { return m.KillById(7); }, 1, {false, true, true}, 0},
        {"name id", [](TweenManager& m, auto&, auto&, auto&, auto&) { return m.KillById("fade"); }, 1, {true, false, true}, 0},
        {"unknown id", [](TweenManager& m, auto&, auto&, auto&, auto&) { return m.KillById(99); }, 0, {true, true, true}, 0},
        {"component target", [](TweenManager& m, auto&, Probe& p, auto&, auto&) { return m.KillByTarget(&p); }, 1, {false, true, true}, 0},
        {"object of the component", [](TweenManager& m, auto&, auto&, GameObject& o, auto&) { return m.KillByTarget(&o); }, 1, {false, true, true}, 0},
        {"transform's object", [](TweenManager& m, auto&, auto&, auto&, GameObject& x) { return m.KillByTarget(&x); }, 1, {true, true, false}, 0},
        {"all", [](TweenManager& m, auto&, auto&, auto&, auto&) { return m.KillAll(); }, 3, {false, false, false}, 0},
        {"all, complete", [](TweenManager& m, auto&, auto&, auto&, auto&) { return m.KillAll(true); }, 3, {false, false, false}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probe.value = 0.0f;
        other.transform().SetLocalPosition({});
        float fade = 0.0f;
        int completes = 0, kills = 0;
        auto count = [&] { ++completes; };
        auto killed = [&] { ++kills; };
        Tween a = ValueTween(10.0f, 0.1f).SetId(7).OnComplete(count).OnKill(killed);
        Tween b = DoFloat(0.0f, 1.0f, 0.1f, [&](float v) { fade = v; }).SetId("fade").OnComplete(count).OnKill(killed);
        Tween x = DoLocalMove(other.transform(), {10, 0}, 0.1f).OnComplete(count).OnKill(killed);
        Frames(5);
        EXPECT_EQ(c.kill(Manager(), a, probe, object, other), c.killed);
        EXPECT_EQ(kills, c.killed);
        EXPECT_EQ(completes, c.completes);
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ((std::vector<bool>{a.IsActive(), b.IsActive(), x.IsActive()}), c.activeAfter);
        // Killing with completion must first move each tween from its halfway point to its end
        // value.
        if (c.completes == 3) {
            EXPECT_EQ(probe.value, 10.0f);
            EXPECT_EQ(fade, 1.0f);
            EXPECT_EQ(other.transform().LocalPosition(), Vec2(10, 0));
        }
        // What was killed stays where it stopped.
        const float stopped = probe.value;
        Frames(10);
        // Where the probe's tween survived, it runs on to 10 in these frames, so there is nothing
        // to compare.
        if (!c.activeAfter[0]) {
            EXPECT_EQ(probe.value, stopped);
        }
        Manager().KillAll();
    }
}

// Pausing keeps the tween active but not playing, and holds its elapsed time. It stops at 3 after
// three frames, ignores the next five, and needs just seven more to finish.
TEST_F(TweenTest, PlayingQueriesAndPause) {
    Tween a = ValueTween(10.0f, 0.1f).SetId(7);
    DoFloat(0, 1, 0.1f, [](float) {}).SetId("fade");
    EXPECT_TRUE(Manager().IsPlaying(7));
    EXPECT_TRUE(Manager().IsPlaying("fade"));
    EXPECT_FALSE(Manager().IsPlaying(8));
    EXPECT_TRUE(Manager().IsTweening(&object));
    EXPECT_FALSE(Manager().IsTweening(&other));
    Frames(3);
    a.Pause();
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(a.IsActive());
    EXPECT_FALSE(Manager().IsPlaying(7));
    Frames(5);
    EXPECT_NEAR(probe.value, 3.0f, 1e-4f);
    a.Play();
    Frames(7);
    EXPECT_EQ(probe.value, 10.0f);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutTouchingIt) {
    // The tween and a sequence owned by the object, and a transform tween: none may write after
    // the object is gone, nor report completion.
    int completes = 0, kills = 0, seqCallbacks = 0;
    Transform* moved = &object.transform();
    Tween a = ValueTween(10.0f, 0.1f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Tween m = DoLocalMove(*moved, {5, 5}, 0.1f).OnComplete([&] { ++completes; });
    // The callback is due at frame 8, well after the object is gone, so it must not run.
    Sequence s = Sequence::Create(&probe).AppendInterval(0.08f).AppendCallback([&] { ++seqCallbacks; }).OnComplete([&] { ++completes; });
    Frames(4);
    const int writesBefore = writes;
    Destroy(object);
    Frames(1);  // the object lives to the end of this frame
    // The one extra write belongs to the frame in which the object is still alive.
    EXPECT_EQ(writes, writesBefore + 1);
    Frames(10);
    EXPECT_EQ(writes, writesBefore + 1);
    EXPECT_EQ(completes, 0);
    // Losing the target is not a kill: the tween ends without calling OnKill.
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(seqCallbacks, 0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(m.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

// A paused tween must be dropped with its target too, and Play() on the old handle must not bring
// it back.
TEST_F(TweenTest, APausedTweenDoesNotOutliveItsTarget) {
    Tween t = ValueTween(10.0f, 0.1f);
    Frames(2);
    t.Pause();
    Destroy(object);
    Frames(2);
    EXPECT_FALSE(t.IsActive());
    t.Play();
    Frames(10);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensMidStep) {
    float chained = 0.0f;
    Tween victim = DoFloat(0, 1, 1.0f, [](float) {});
    // The probe gains 2 per frame. If this callback runs before the probe's step it sees 0, 2 and
    // 4, so the victim is dead by frame 3 in either order.
    Tween killer = DoFloat(0, 1, 0.05f, [](float) {}).OnUpdate([&] {
        if (victim.IsActive() && probe.value > 2.0f) victim.Kill();
    });
    ValueTween(10.0f, 0.05f).OnComplete([&] {
        // Zero duration: made inside the step, it finishes in the same step.
        DoFloat(0, 4, 0, [&](float v) { chained = v; });
    });
    Frames(3);
    EXPECT_FALSE(victim.IsActive());
    Frames(2);
    EXPECT_EQ(chained, 4.0f);
    EXPECT_FALSE(killer.IsActive());
}

TEST_F(TweenTest, TransformAndTintShortcuts) {
    GameObject& child = object.CreateChild("Child");
    object.transform().SetLocalPosition({100, 0});
    struct Case {
        std::string name;
        std::function<Tween()> make;
        std::function<bool()> atEnd;
    };
    Transform& t = child.transform();
    // The order matters, since each case starts from the transform the last one left: "move y"
    // keeps the x of 1 from "local move", and "scale y" keeps the 2 from "scale". With the parent
    // at x 100, world x 110 is local x 10.
    const std::vector<Case> cases = {
        {"world move", [&] { return DoMove(t, {110, 5}, 0.1f); }, [&] { return t.LocalPosition() == Vec2(10, 5); }},
        {"local move", [&] { return DoLocalMove(t, {1, 2}, 0.1f); }, [&] { return t.LocalPosition() == Vec2(1, 2); }},
        {"move y keeps x", [&] { return DoMoveY(t, 7, 0.1f); }, [&] { return t.LocalPosition() == Vec2(1, 7); }},
        {"local move x", [&] { return DoLocalMoveX(t, -3, 0.1f); }, [&] { return t.LocalPosition() == Vec2(-3, 7); }},
        {"scale", [&] { return DoScale(t, 2.0f, 0.1f); }, [&] { return t.LocalScale() == Vec2(2, 2); }},
        {"scale y", [&] { return DoScaleY(t, 0.5f, 0.1f); }, [&] { return t.LocalScale() == Vec2(2, 0.5f); }},
        {"local rotate", [&] { return DoLocalRotate(t, 90, 0.1f); }, [&] { return t.LocalRotation() == 90.0f; }},
        {"fade", [&] { return DoFade(probe, 0.25f, 0.1f); }, [&] { return probe.tint == Color(1, 1, 1, 0.25f); }},
        {"colour", [&] { return DoColor(probe, Color(1, 0, 0, 1), 0.1f); }, [&] { return probe.tint == Color(1, 0, 0, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tween tween = c.make();
        Frames(10);
        EXPECT_TRUE(c.atEnd());
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, RotationTakesTheShortWayOrTheWholeDifference) {
    struct Case {
        float start, end;
        RotateMode mode;
        float half, last;
    };
    // Fast turns by the smaller angle and does not wrap the result: 350 to 10 is +20, ending on
    // 370. FastBeyond360 goes straight to the given end from a start read within one turn, so -90
    // counts as 270 and passes 180 on the way to 90.
    const std::vector<Case> cases = {
        {350, 10, RotateMode::Fast, 360, 370},
        {10, 350, RotateMode::Fast, 0, -10},
        {0, 720, RotateMode::FastBeyond360, 360, 720},
        {360, 360, RotateMode::FastBeyond360, 180, 360},  // the start reads as 0: one whole turn
        {-90, 90, RotateMode::FastBeyond360, 180, 90},
    };
    Transform& t = object.transform();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        t.SetLocalRotation(c.start);
        DoLocalRotate(t, c.end, 0.1f, c.mode).SetEase(Ease::Linear);
        Frames(5);
        EXPECT_NEAR(t.LocalRotation(), c.half, 1e-3f);
        Frames(5);
        EXPECT_NEAR(t.LocalRotation(), c.last, 1e-3f);
    }
}

// Two hops share 20 frames. Frame 5 is the top of the first, at height 2 and a quarter of the way
// along x; frame 10 is the landing between them.
TEST_F(TweenTest, JumpHopsAndLandsOnTheEnd) {
    Transform& t = object.transform();
    DoJump(t, {10, 0}, 2.0f, 2, 0.2f);
    Frames(5);
    EXPECT_NEAR(t.Position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(t.Position().y, 2.0f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(t.Position().y, 0.0f, 1e-4f);
    Frames(10);
    EXPECT_EQ(t.Position(), Vec2(10, 0));
}

TEST_F(TweenTest, ShakeStaysInsideItsStrengthReturnsHomeAndRepeatsWithTheSameSeed) {
    Transform& t = object.transform();
    auto run = [&] {
        t.SetLocalPosition({3, 4});
        // Reseeding before each run gives both the same random numbers, so the two paths can be
        // compared point by point.
        Manager().Seed(42);
        DoShakePosition(t, 0.3f, 1.5f);
        std::vector<Vec2> path;
        float farthest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            path.push_back(t.LocalPosition());
            farthest = std::max(farthest, (t.LocalPosition() - Vec2(3, 4)).Length());
        }
        // Guards against a shake that never moves, which would pass the other checks.
        EXPECT_GT(farthest, 0.1f);
        EXPECT_LE(farthest, 1.5f + 1e-4f);
        EXPECT_EQ(t.LocalPosition(), Vec2(3, 4));
        return path;
    };
    EXPECT_EQ(run(), run());
}

TEST(TweenWithoutEngineTest, MakingATweenWithNoEngineGivesAnInertHandle) {
    // Stops the test here if an engine is still alive, as the checks below would then mean
    // nothing.
    ASSERT_EQ(Engine::Instance(), nullptr);
    float v = 0.0f;
    // The whole chain of setters must work on an inert handle, and so must adding that handle to a
    // sequence.
    Tween t = DoFloat(0, 1, 0.1f, [&](float x) { v = x; }).SetEase(Ease::OutBack).SetLoops(2).OnComplete([] {});
    EXPECT_FALSE(t.IsValid());
    EXPECT_FALSE(t.IsPlaying());
    t.Kill(true);
    Sequence s = Sequence::Create().Append(t).AppendInterval(1).SetLoops(-1);
    EXPECT_FALSE(s.IsValid());
    EXPECT_EQ(v, 0.0f);
}

}  // namespace
}  // namespace gf
