/*
 * Checks that the timer clock never loses or invents time when the device clock is moved under it.
 * A manual device clock and a counter of running time are driven by hand: a jump changes the
 * device clock alone, while play advances both. The first test reads one timer clock through
 * tables of such steps, and the second carries the latest reading across two keepers that open the
 * same directory.
 */
#include "engine/time/timer_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/storage/preferences.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "support/temp_dir.h"

namespace {

using glintfall::testing::TempDir;

constexpr int64_t kSecond = gf::date_ticks::kPerSecond;

// Each step moves the device clock, then lets the game run; the timer clock must read `expected`
// seconds after where it started.
TEST(TimerClock, FollowsTheDeviceClockUnlessItIsBehindWhatWasSeen) {
    struct Step {
        double clockMove;
        double ran;
        double expected;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const double year = 365 * 86400.0;
    // Expected values add up over a case's steps. In "forward past the moment" the device goes
    // back 3600 s, runs 60, then jumps 4200, so it stands 660 s past the start, ahead of the 60
    // already seen, and its own time counts.
    const std::vector<Case> cases{
        {"a clock that runs normally", {{0, 10, 10}, {0, 50, 60}}},
        {"forward: the time counts", {{3600, 0, 3600}, {0, 10, 3610}}},
        {"back: only the time in play counts", {{-3600, 0, 0}, {0, 100, 100}, {0, 20, 120}}},
        {"back, then forward to where it was: nothing gained", {{-3600, 60, 60}, {3600, 0, 60}}},
        {"back, then forward past the moment: the real time again", {{-3600, 60, 60}, {3600 + 600, 0, 660}}},
        {"far ahead, then put right: runs on from there", {{73 * year, 0, 73 * year}, {-73 * year, 30, 73 * year + 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = gf::ManualClock::FromText("2026-06-01T12:00:00");
        gf::ScopedClock scoped(device);
        int64_t running = 0;
        gf::TimerClock timers(0, [&running] { return running; });
        const int64_t start = timers.UtcNowTicks();
        for (const Step& step : c.steps) {
            device->Advance(step.clockMove);
            // The result is dropped; the read lets the timer clock meet the jump before any play
            // time passes.
            timers.UtcNowTicks();  // the game looks at the clock now and then
            device->Advance(step.ran);
            running += static_cast<int64_t>(step.ran * kSecond);
            EXPECT_EQ(timers.UtcNowTicks() - start, static_cast<int64_t>(step.expected * kSecond));
        }
    }
}

// The latest moment seen survives a restart: a clock set back while the game was closed gains nothing.
TEST(TimerClock, TheLatestMomentSeenIsKeptInTheStore) {
    TempDir dir;
    auto device = gf::ManualClock::FromText("2099-01-01T12:00:00");
    gf::ScopedClock scoped(device);
    // Stays 0 throughout, so the second run can be compared for the exact same tick.
    int64_t running = 0;
    const auto seen = [&] {
        // One call stands for one run of the game. The keeper is declared after the preferences it
        // uses, so it is destroyed first.
        gf::Preferences prefs;
        EXPECT_TRUE(prefs.Open(dir.str()));
        gf::TimerClockKeeper keeper(prefs, [&running] { return running; });
        EXPECT_EQ(gf::TimerClock::Installed(), &keeper.clock());
        const int64_t now = gf::TimerClock::UtcNow();
        keeper.OnQuit();
        return now;
    };
    const int64_t in2099 = seen();
    device->Set(2026, 6, 1, 12);
    EXPECT_EQ(seen(), in2099);
    EXPECT_EQ(gf::TimerClock::Installed(), nullptr);
    EXPECT_EQ(gf::TimerClock::UtcNow(), device->UtcNowTicks()) << "none installed: the device clock";
}

}  // namespace
