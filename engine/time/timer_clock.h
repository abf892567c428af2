#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/engine.h"

namespace gf {

class Preferences;

// The clock that wall-clock timers (lives, waits, machines, a daily reward) count with. It is the
// device clock, except while that is behind the latest moment the game has seen: then it is that
// moment plus the time the game has been running since (a monotonic clock). A clock set back gains
// nothing, and a clock once far ahead locks nobody out: timers still come back in play, and time
// with the game closed counts again once the device clock passes that moment.
class TimerClock {
public:
    using Monotonic = std::function<int64_t()>;  // date ticks from any origin, never going back

    explicit TimerClock(int64_t latestSeenUtc = 0, Monotonic monotonic = SteadyTicks);

    int64_t UtcNowTicks();
    int64_t LocalNowTicks();
    int64_t LatestSeen() const { return m_latest; }
    // The device clock was behind the latest moment seen at the last reading.
    bool Behind() const { return m_behind; }

    // The installed clock serves UtcNow() and LocalNow(); with none they are the device clock.
    static void Install(TimerClock* clock);
    static TimerClock* Installed();
    static int64_t UtcNow();
    static int64_t LocalNow();
    static int64_t SteadyTicks();

private:
    int64_t m_latest;
    Monotonic m_monotonic;
    int64_t m_lastMonotonic;
    bool m_behind = false;
};

// Keeps the game's TimerClock: reads the latest moment seen from the store at start, writes it back
// as it moves on (every half minute of play, and at pause and quit), so a restart with the clock set
// back resumes from there.
class TimerClockKeeper : public EngineService {
public:
    static constexpr const char* kKey = "TimerClockLatestSeen";

    TimerClockKeeper(Preferences& prefs, TimerClock::Monotonic monotonic = TimerClock::SteadyTicks);
    ~TimerClockKeeper() override;

    TimerClock& clock() { return m_clock; }

    void OnEndFrame() override;
    void OnPause(bool paused) override {
        if (paused) Store();
    }
    void OnQuit() override { Store(); }

private:
    void Store();

    Preferences& m_prefs;
    TimerClock m_clock;
    int64_t m_stored = 0;
};

}  // namespace gf
