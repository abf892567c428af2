/*
 * Runs idle timers against a device clock moved by hand, so waits of an hour pass in a few calls.
 * MakeTimer builds a timer and logs its events in heard; Pass moves the clock and then runs one
 * frame, in which a running timer can notice its end. Tests compare that log with the values saved
 * under the timer's id, such as "7state" and "7StartTimerTime". The last two tests put
 * ExternalTimerCheck and EventIndicator on top of the same set-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "engine/util/log.h"
#include "forge/external_timer.h"
#include "forge/idle_zone_timer.h"
#include "support/scoped_timer_clock.h"
#include "support/shell_env.h"

namespace glintfall {
namespace {

// Timers on the real engine and preference store, with a device clock that moves only when told.
class IdleZoneTimerTest : public ::testing::Test {
protected:
    // Members are built in this order: the clock must exist before scoped installs it, and both
    // come before env starts the engine.
    std::shared_ptr<gf::ManualClock> clock = gf::ManualClock::FromText("2026-03-01T09:00:00");
    gf::ScopedClock scoped{clock};
    gf::LogCapture log;
    testing::ShellEnv env;
    std::vector<std::string> heard;

    // The name only labels entries in heard; the id picks the saved keys, so two timers in one
    // test need different ids.
    IdleZoneTimer& MakeTimer(int id, const std::string& name = "Timer") {
        IdleZoneTimer& timer = env.world().CreateObject(name).AddComponent<IdleZoneTimer>();
        timer.timerId = id;
        timer.timerStartEvent.AddListener([this, name] { heard.push_back(name + " start"); });
        timer.timerReadyEvent.AddListener([this, name] { heard.push_back(name + " ready"); });
        timer.timerStoppedEvent.AddListener([this, name] { heard.push_back(name + " stopped"); });
        return timer;
    }
    // Clock first, then the frame, so the frame already sees the new time. The 16 ms frame adds
    // nothing to the device clock.
    void Pass(double seconds) {
        clock->Advance(seconds);
        env.Frame(0.016);
    }
};

TEST_F(IdleZoneTimerTest, NeverStartedIsReadyAndSavesNothing) {
    IdleZoneTimer& timer = MakeTimer(7);
    // With no saved start the 60 s wait is not begun: ready is raised inside this call, before any
    // frame.
    timer.ContinueTimer(60'000.0f);
    EXPECT_TRUE(timer.IsTimerReady());
    EXPECT_EQ(heard, (std::vector<std::string>{"Timer ready"}));
    EXPECT_FALSE(env.prefs().HasKey("7state"));
    EXPECT_FALSE(env.prefs().HasKey("7StartTimerTime"));
}

TEST_F(IdleZoneTimerTest, AFinishWhileOpenIsSavedAtTheNextResume) {
    IdleZoneTimer& timer = MakeTimer(7);
    timer.StartTimer(5000.0f);
    EXPECT_EQ(env.prefs().GetInt("7state"), 1);
    Pass(5.0);  // exactly elapsed: not ready yet
    EXPECT_FALSE(timer.IsTimerReady());
    // 5.002 s is the first moment past the 5000 ms wait. The further second proves that later
    // frames do not raise ready again.
    Pass(0.002);
    Pass(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"Timer start", "Timer ready"}));
    EXPECT_EQ(env.prefs().GetInt("7state"), 1);  // saved InProgress until resumed
    // Resuming a finished timer writes state 0 and raises ready a second time, hence three entries
    // in heard.
    timer.ContinueTimer(5000.0f);
    EXPECT_EQ(env.prefs().GetInt("7state"), 0);
    EXPECT_EQ(heard.back(), "Timer ready");
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(IdleZoneTimerTest, StopThenResumeBeforeTheEndRunsAgain) {
    IdleZoneTimer& timer = MakeTimer(7);
    timer.StartTimer(60'000.0f);
    Pass(10);
    timer.StopTimer();
    EXPECT_EQ(env.prefs().GetInt("7state"), 0);
    // Only 10 of the 60 s have gone. State 0 after a stop therefore does not mean finished:
    // resuming sets it back to 1 and raises start, not ready.
    timer.ContinueTimer(60'000.0f);
    EXPECT_EQ(env.prefs().GetInt("7state"), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Timer start", "Timer stopped", "Timer start"}));
}

// A machine started with the clock in 2099 finishes in play once the clock is put right.
TEST_F(IdleZoneTimerTest, AClockOnceFarAheadLocksNobodyOut) {
    testing::ScopedTimerClock timers(clock);
    clock->Set(2099, 1, 1, 12);
    MakeTimer(7).StartTimer(60'000.0f);
    env.Restart();
    timers.SetWhileClosed(2026, 6, 1);
    // A new component with the same id takes up what the first one saved before the restart.
    IdleZoneTimer& timer = MakeTimer(7);
    timer.ContinueTimer(60'000.0f);
    EXPECT_FALSE(timer.IsTimerReady());
    Pass(30);
    EXPECT_FALSE(timer.IsTimerReady()) << "nothing gained from the clock set back";
    // 30 + 31 = 61 s since the resume, just over the 60 s wait.
    Pass(31);
    EXPECT_TRUE(timer.IsTimerReady());
}

TEST_F(IdleZoneTimerTest, AClockSetBackNeitherFinishesNorRewritesTheStart) {
    IdleZoneTimer& timer = MakeTimer(7);
    timer.StartTimer(3'600'000.0f);
    const std::string start = env.prefs().GetString("7StartTimerTime");
    // The clock now stands a day before the saved start, so the elapsed time is negative.
    clock->Advance(-24 * 3600.0);
    timer.ContinueTimer(3'600'000.0f);
    EXPECT_FALSE(timer.IsTimerReady());
    EXPECT_EQ(env.prefs().GetString("7StartTimerTime"), start);
    // Back to the real time and past the end: the wait counts from the original start only.
    clock->Advance(24 * 3600.0 + 3599.0);
    // 3599 of 3600 s have passed since the original start. Had the resume a day earlier saved a
    // new start, the timer would count as ready here.
    timer.ContinueTimer(3'600'000.0f);
    EXPECT_FALSE(timer.IsTimerReady());
    // No frame or resume follows, so IsTimerReady must work from the clock itself: 3601 s.
    clock->Advance(2.0);
    EXPECT_TRUE(timer.IsTimerReady());
}

TEST_F(IdleZoneTimerTest, ExternalCheckRaisesReadyOnceOneAgentIsReady) {
    // Agent 1 runs, agent 2 has finished.
    IdleZoneTimer& a = MakeTimer(1, "A");
    a.StartTimer(600'000.0f);
    IdleZoneTimer& b = MakeTimer(2, "B");
    b.StartTimer(1000.0f);
    Pass(2.0);
    gf::GameObject& object = env.world().CreateObject("Check");
    object.AddComponent<IdleZoneTimer>();
    ExternalTimerCheck& check = object.AddComponent<ExternalTimerCheck>();
    // Pairs of timer id and wait in milliseconds. After 2 s agent 2 is past its 1 s, agent 1 far
    // from its 600 s.
    check.timerAgents = {{1, 600'000}, {2, 1000}};
    int ready = 0, notReady = 0;
    check.OnReady().AddListener([&ready] { ++ready; });
    check.OnNotReady().AddListener([&notReady] { ++notReady; });
    env.Frame(0.016);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(notReady, 0);
    EXPECT_EQ(env.prefs().GetInt("2state"), 0);  // the visit saved the finish

    // With none ready only not-ready is raised, once per period.
    check.timerAgents = {{1, 600'000}};
    ready = 0;
    // 40 frames but two or three events: the check works by period, not by frame, and the range
    // allows for where a period begins.
    env.Run(2.0, 0.05);
    EXPECT_EQ(ready, 0);
    EXPECT_GE(notReady, 2);
    EXPECT_LE(notReady, 3);
}

TEST_F(IdleZoneTimerTest, AnIndicatorLeavesOtherListenersAlone) {
    gf::GameObject& object = env.world().CreateObject("Check");
    object.AddComponent<IdleZoneTimer>();
    ExternalTimerCheck& source = object.AddComponent<ExternalTimerCheck>();
    int other = 0;
    source.OnReady().AddListener([&other] { ++other; });
    gf::GameObject& marker = env.world().CreateObject("Marker");
    EventIndicator& indicator = env.world().CreateObject("Indicator").AddComponent<EventIndicator>();
    indicator.indicator = &marker;
    indicator.SetSource(source, source);
    // Raised by hand, so the marker is tested without any timer running.
    source.OnNotReady().Invoke();
    EXPECT_FALSE(marker.ActiveSelf());
    source.OnReady().Invoke();
    EXPECT_TRUE(marker.ActiveSelf());
    gf::Destroy(indicator.gameObject());
    env.Frame(0.016);
    source.OnReady().Invoke();
    // Two calls, one on each side of the indicator's removal. The one listener left is the test's
    // own, so the indicator took away just what it had added.
    EXPECT_EQ(other, 2);
    EXPECT_EQ(source.OnReady().ListenerCount(), 1u);
}

}  // namespace
}  // namespace glintfall
