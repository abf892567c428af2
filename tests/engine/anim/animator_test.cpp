/*
 * Checks the state machine that plays tween clips on an object, then the stock clips themselves.
 * Time is stepped by hand through Engine::Frame in ticks, a million to the second, so poses and
 * state changes can be checked at exact moments. The fixture's tests share one set of states that
 * differ in target x and in how they end: return to the default, loop or hold. Names passed to
 * onStateFinished are collected in order, which lets a test tell a clip that ran out from one that
 * was cut.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/anim_clips.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/tintable.h"
#include "engine/tween/shortcuts.h"

namespace gf {
namespace {

class Tint : public Component, public Tintable {
public:
    Color tint = Color::White();
    Color GetTint() const override { return tint; }
    void SetTint(const Color& c) override { tint = c; }
};

// A clip that moves x to `x` over `seconds`, so tests can tell which state played.
AnimClip MoveX(float x, float seconds) {
    // Captures by value because the clip is called after MoveX has returned. Linear easing keeps x
    // proportional to time, which the halfway check relies on.
    return [=](GameObject& o) -> TweenHandle { return DoLocalMoveX(o.transform(), x, seconds).SetEase(Ease::Linear); };
}

// Members are built in declaration order: the engine brings the world, the world makes the object,
// and the object gets the animator. The two references hold until a test destroys the object.
class AnimatorTest : public ::testing::Test {
public:
    Engine engine;
    GameObject& object = engine.world().CreateObject("Piece");
    Animator& animator = object.AddComponent<Animator>();
    std::vector<std::string> finished;

    AnimatorTest() {
        // An empty clip makes a resting state: being in Idle reads as not playing.
        animator.AddState("Idle", {});
        animator.AddState("Pressed", MoveX(10, 0.1f));
        // The third argument makes a state loop; the fourth makes it hold its last pose instead of
        // going back to the default.
        animator.AddState("Pulse", MoveX(5, 0.1f), true);
        animator.AddState("Close", MoveX(-1, 0.05f), false, true);
        animator.AddTrigger("SuggestedMatch", "Pulse");
        animator.SetDefaultState("Idle");
        animator.onStateFinished.AddListener([this](const std::string& s) { finished.push_back(s); });
        Frames(1);  // Start plays the default state
    }
    void Frames(int n) {
        // One frame is 10 ms, so a 0.1 s clip takes ten of them.
        for (int i = 0; i < n; ++i) engine.Frame(int64_t{10'000});
    }
    float X() const { return object.transform().LocalPosition().x; }
};

TEST_F(AnimatorTest, TriggersEnterTheirStatesAndUnknownOnesAreIgnored) {
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetTrigger("Nope");
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_FALSE(animator.IsPlaying());
    animator.SetTrigger("Pressed");  // no mapping: the state of the same name
    EXPECT_EQ(animator.CurrentState(), "Pressed");
    EXPECT_TRUE(animator.IsPlaying());
    animator.SetTrigger("SuggestedMatch");  // mapped
    EXPECT_EQ(animator.CurrentState(), "Pulse");
    // A failed Play leaves the running state alone rather than falling back to the default.
    EXPECT_FALSE(animator.Play("Missing"));
    EXPECT_EQ(animator.CurrentState(), "Pulse");
}

TEST_F(AnimatorTest, AFinishedClipIsReportedOnceAndReturnsToTheDefault) {
    animator.SetTrigger("Pressed");
    Frames(5);
    // 50 of the 100 ms have passed, so x is halfway from 0 to 10.
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    EXPECT_TRUE(finished.empty());
    Frames(5);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(finished, (std::vector<std::string>{"Pressed"}));
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // Ten frames more would bring a second report if the clip had been started again.
    Frames(10);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(AnimatorTest, ALoopingStatePlaysUntilAnotherIsAskedFor) {
    animator.SetTrigger("SuggestedMatch");
    // 350 ms is three and a half passes of the 100 ms clip, and no pass counts as a finish.
    Frames(35);
    EXPECT_EQ(animator.CurrentState(), "Pulse");
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_TRUE(finished.empty());
    animator.SetTrigger("Pressed");
    Frames(10);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(finished, (std::vector<std::string>{"Pressed"}));
}

TEST_F(AnimatorTest, ACutClipIsNotReportedAndStopsMoving) {
    animator.SetTrigger("Pressed");
    // Pressed is cut at 30 ms, with x near 3. If its tween lived on, it would pull x towards 10
    // while Close moves it to -1.
    Frames(3);
    animator.Play("Close");
    Frames(5);
    EXPECT_EQ(X(), -1.0f);
    EXPECT_EQ(finished, (std::vector<std::string>{"Close"}));
    // Held: the default state does not come back and nothing moves it any more.
    EXPECT_EQ(animator.CurrentState(), "Close");
    Frames(10);
    EXPECT_EQ(X(), -1.0f);
}

TEST_F(AnimatorTest, DisablingStopsTheClipAndEnablingReturnsToTheDefault) {
    animator.SetTrigger("Pressed");
    Frames(3);
    object.SetActive(false);
    EXPECT_FALSE(animator.IsPlaying());
    animator.SetTrigger("Pressed");  // ignored while inactive
    EXPECT_FALSE(animator.IsPlaying());
    // Where the clip stopped does not matter, just that x stays there.
    const float stopped = X();
    Frames(10);
    EXPECT_EQ(X(), stopped);
    object.SetActive(true);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_TRUE(finished.empty());
}

TEST_F(AnimatorTest, DestroyingTheObjectMidClipEndsEverythingQuietly) {
    animator.SetTrigger("Pressed");
    Frames(3);
    Destroy(object);
    // Runs well past the 70 ms the clip had left, so a tween that outlived its object would still
    // get its chance to report.
    Frames(20);
    EXPECT_TRUE(finished.empty());
}

TEST_F(AnimatorTest, AListenerMayPlayAnotherStateWhenOneFinishes) {
    animator.onStateFinished.AddListener([this](const std::string& s) {
        // The listener runs as part of the finish of Pressed, so the return to the default must
        // not overwrite the state picked here.
        if (s == "Pressed") animator.Play("Pulse");
    });
    animator.SetTrigger("Pressed");
    // Pressed ends on the tenth frame; two more give a late return to Idle time to show.
    Frames(12);
    EXPECT_EQ(animator.CurrentState(), "Pulse");
}

TEST(AnimatorPrefabTest, DefaultStatePlaysWhenTheTemplateStarts) {
    Engine engine;
    Prefab prefab{"Popup", [](GameObject& root) {
                      auto& a = root.AddComponent<Animator>();
                      a.AddState("Open", AnimClips::Open(0.2f));
                      a.SetDefaultState("Open");
                  }};
    GameObject& popup = Instantiate(prefab);
    // Instantiate alone does not start the clip, so the scale is still 1. The first frame starts
    // the default state, which puts it at 0.
    EXPECT_EQ(popup.transform().LocalScale(), Vec2(1, 1));
    engine.Frame(int64_t{10'000});
    EXPECT_EQ(popup.GetComponent<Animator>()->CurrentState(), "Open");
    EXPECT_EQ(popup.transform().LocalScale(), Vec2(0, 0));
    for (int i = 0; i < 25; ++i) engine.Frame(int64_t{10'000});
    EXPECT_EQ(popup.transform().LocalScale(), Vec2(1, 1));
}

// One stock clip with two checkpoints: its pose at probeAt and its pose at length, both counted in
// seconds from the start.
struct ClipCase {
    std::string name;
    AnimClip clip;
    float probeAt;                               // seconds into the clip
    std::function<bool(const GameObject&)> mid;  // pose expected there
    float length;
    std::function<bool(const GameObject&)> end;
};

bool Near(float a, float b) { return std::abs(a - b) < 1e-3f; }
bool ScaleIs(const GameObject& o, float s) { return Near(o.transform().LocalScale().x, s) && Near(o.transform().LocalScale().y, s); }

TEST(AnimClipsTest, EachClipPassesItsKeyPoseAndEndsAtRest) {
    // Each probe catches a clip in a pose it must pass through. Pulse, for one, is at 1.12 halfway
    // through its 0.8 s and back at 1 at the end. Reset accepts any pose at its start, since it
    // begins from whatever it finds.
    const std::vector<ClipCase> cases = {
        {"Pressed", AnimClips::Pressed(), 0.1f, [](auto& o) { return ScaleIs(o, 0.9f); }, 0.2f, [](auto& o) { return ScaleIs(o, 1); }},
        {"Open", AnimClips::Open(), 0.0f, [](auto& o) { return ScaleIs(o, 0); }, 0.4f, [](auto& o) { return ScaleIs(o, 1); }},
        {"Falling", AnimClips::Falling(), 0.1f,
         [](auto& o) { return Near(o.transform().LocalScale().x, 1.12f) && Near(o.transform().LocalScale().y, 0.86f); }, 0.25f,
         [](auto& o) { return ScaleIs(o, 1); }},
        {"Shake", AnimClips::Shake(12, 0.4f), 0.08f, [](auto& o) { return Near(o.transform().LocalRotation(), 12); }, 0.4f,
         [](auto& o) { return Near(o.transform().LocalRotation(), 0); }},
        {"Pulse", AnimClips::Pulse(), 0.4f, [](auto& o) { return ScaleIs(o, 1.12f); }, 0.8f, [](auto& o) { return ScaleIs(o, 1); }},
        {"Bounce", AnimClips::Bounce(), 0.1575f, [](auto& o) { return ScaleIs(o, 1.3f); }, 0.45f, [](auto& o) { return ScaleIs(o, 1); }},
        {"Reset", AnimClips::Reset(), 0.0f, [](auto&) { return true; }, 0.1f,
         [](auto& o) { return ScaleIs(o, 1) && Near(o.transform().LocalRotation(), 0); }},
        {"Close", AnimClips::Close(), 0.25f, [](auto& o) { return o.transform().LocalScale().x < 1.0f; }, 0.5f,
         [](const GameObject& o) {
             // Close fades as well as shrinks, and the fade has to reach the child's tint, not
             // just the root's.
             return ScaleIs(o, 0) && o.GetComponent<Tint>()->tint.a == 0.0f && o.Child(0).GetComponent<Tint>()->tint.a == 0.0f;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject& o = engine.world().CreateObject("O");
        o.AddComponent<Tint>();
        o.CreateChild("Label").AddComponent<Tint>();
        // Start from a disturbed pose, as when the clip cuts in on another: it must still land at rest.
        o.transform().SetLocalScale(0.7f);
        o.transform().SetLocalRotation(20);
        auto& a = o.AddComponent<Animator>();
        a.AddState(c.name, c.clip);
        ASSERT_TRUE(a.Play(c.name));
        engine.Frame(int64_t{0});  // the clip reads its start
        int64_t elapsed = 0;
        // Advances to an absolute time within the clip. Both calls share elapsed, so the second
        // goes on from the probe. The last step is cut short where needed to land exactly on the
        // target. A run to 0.25 s takes 100 steps of 2,500 ticks.
        auto runTo = [&](float seconds) {
            const int64_t target = SecondsToTicks(seconds);
            while (elapsed < target) {
                const int64_t step = std::min<int64_t>(2'500, target - elapsed);
                engine.Frame(step);
                elapsed += step;
            }
        };
        runTo(c.probeAt);
        EXPECT_TRUE(c.mid(o)) << "at " << c.probeAt << " s: scale " << o.transform().LocalScale().x << ", "
                              << o.transform().LocalScale().y << " rotation " << o.transform().LocalRotation();
        runTo(c.length);
        EXPECT_TRUE(c.end(o)) << "scale " << o.transform().LocalScale().x << " rotation " << o.transform().LocalRotation();
        // Reaching the end pose is not enough: the animator must also have let go of the clip.
        EXPECT_FALSE(a.IsPlaying());
    }
}

}  // namespace
}  // namespace gf
