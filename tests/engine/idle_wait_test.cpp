/*
 * Covers how the main loop decides how long to rest after a frame: the decision itself, the next
 * wake the engine reports from its routines and requests, and how game time follows a long rest.
 * Times are whole microseconds, while routines wait in seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/idle_wait.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace gf {
namespace {

using Kind = IdleWait::Kind;

TEST(IdleWait, RestsUntilTheNextChangeOrInput) {
    constexpr int64_t frame = 16'666;
    struct Case {
        const char* what;
        bool still;
        int64_t spent, nextWake;
        Kind kind;
        int64_t micros;
    };
    // Waits count from the start of the frame, so time already spent comes off: 600'000 - 1'000 =
    // 599'000. A wake nearer than one frame is put off to the frame's length, 16'666 - 1'000 =
    // 15'666, and a wake of 0 means polling at the slower fixed interval. While things move, the
    // next wake plays no part.
    const Case cases[] = {
        {"moving: the rest of the frame", false, 4'000, kNoWake, Kind::Sleep, frame - 4'000},
        {"moving, a late frame: at once", false, 20'000, 0, Kind::None, 0},
        {"still, nothing can change by itself", true, 1'000, kNoWake, Kind::OnlyForInput, 0},
        {"still, a countdown's next second", true, 1'000, 600'000, Kind::UntilInput, 599'000},
        {"still, a change sooner than a frame", true, 1'000, 2'000, Kind::UntilInput, frame - 1'000},
        {"still, something looks every frame", true, 1'000, 0, Kind::UntilInput, IdleWait::kPollMicros - 1'000},
        {"still, the change is due already", true, 700'000, 600'000, Kind::None, 0},
    };
    for (const Case& c : cases) {
        const IdleWait::Decision d = IdleWait::Next(c.still, frame, c.spent, c.nextWake);
        EXPECT_EQ(d.kind, c.kind) << c.what;
        EXPECT_EQ(d.micros, c.micros) << c.what;
    }
}

class Host : public Component {};

// The log is written after the wait, so it must outlive the routine; the tests declare it before
// the engine.
Routine WaitThenLog(float seconds, bool real, std::vector<std::string>* log) {
    if (real) co_await WaitRealSeconds(seconds);
    else co_await WaitSeconds(seconds);
    log->push_back("done");
}

// A condition has no due time, so while it is pending the engine reports a wake of 0.
Routine Poll(bool* go) { co_await WaitUntil([go] { return *go; }); }

// What the loop reads after a frame: the soonest routine, service or asked-for wake.
TEST(IdleWait, EngineNamesItsNextWake) {
    std::vector<std::string> log;
    Engine engine;
    Host& host = engine.world().CreateObject("Host").AddComponent<Host>();
    engine.Frame(int64_t{10'000});
    EXPECT_EQ(engine.TicksUntilNextWake(), kNoWake);

    host.StartRoutine(WaitThenLog(2.0f, false, &log));
    host.StartRoutine(WaitThenLog(5.0f, true, &log));
    EXPECT_EQ(engine.TicksUntilNextWake(), 2'000'000);
    // At half speed two game seconds take four real ones; the real-time wait is then sooner.
    engine.time().SetTimeScale(0.5f);
    EXPECT_EQ(engine.TicksUntilNextWake(), 4'000'000);
    engine.time().SetTimeScale(0.0f);
    // With game time stopped the two-second wait never comes due, which leaves the five real
    // seconds.
    EXPECT_EQ(engine.TicksUntilNextWake(), 5'000'000);
    engine.time().SetTimeScale(1.0f);

    engine.time().WakeWithin(300'000);
    EXPECT_EQ(engine.TicksUntilNextWake(), 300'000);
    engine.Frame(int64_t{10'000});  // asked afresh every frame
    // The request is gone and the frame took 10'000 off the two seconds.
    EXPECT_EQ(engine.TicksUntilNextWake(), 1'990'000);

    bool go = false;
    host.StartRoutine(Poll(&go));
    EXPECT_EQ(engine.TicksUntilNextWake(), 0);
    // The next frame sees the condition met and ends the poll, so the game wait counts again.
    go = true;
    engine.Frame(int64_t{10'000});
    EXPECT_EQ(engine.TicksUntilNextWake(), 1'980'000);
}

// A long wait the loop chose counts in full; a stall is still cut to the longest step.
TEST(IdleWait, GameTimeKeepsUpWithAChosenWait) {
    std::vector<std::string> log;
    Engine engine;
    Host& host = engine.world().CreateObject("Host").AddComponent<Host>();
    host.StartRoutine(WaitThenLog(2.0f, false, &log));
    engine.Frame(int64_t{10'000});
    // Cut to 0.1 s, which leaves the two-second wait far from done.
    engine.Frame(int64_t{3'000'000});  // a stall
    EXPECT_TRUE(log.empty());
    engine.time().AllowNextStep(3'000'000);
    engine.Frame(int64_t{3'000'000});
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    engine.Frame(int64_t{3'000'000});  // allowed once only
    EXPECT_NEAR(engine.time().DeltaTime(), 0.1f, 1e-6f);
}

TEST(IdleWait, CountdownsWakeJustAfterTheirNextSecond) {
    const struct {
        // At 59.25 the next whole second is 250'000 away, and 1'000 more puts the wake just past
        // it. Exactly 3.0 waits a full second; at zero or below nothing is left to count.
        double remaining;
        int64_t wake;
    } cases[] = {{59.25, 251'000}, {3.0, 1'001'000}, {0.5, 501'000}, {0.0, kNoWake}, {-1.0, kNoWake}};
    for (const auto& c : cases) {
        FrameTime time;
        time.WakeAtNextSecondOf(c.remaining);
        EXPECT_EQ(time.WakeRequested(), c.wake) << c.remaining;
    }
}

}  // namespace
}  // namespace gf
