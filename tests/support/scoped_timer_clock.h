#pragma once

#include <cstdint>
#include <memory>

#include "engine/time/clock.h"
#include "engine/time/timer_clock.h"

namespace glintfall::testing {

// The game's timer clock over a test's manual device clock, installed for a scope. The game counts
// as running while that clock moves (tests pass play time by moving it), except for the moves made
// through SetWhileClosed: the player setting the clock while the game is closed.
class ScopedTimerClock {
public:
    explicit ScopedTimerClock(std::shared_ptr<gf::ManualClock> clock)
        : m_device(clock), m_clock(0, [this] { return m_device->UtcNowTicks() - m_offset; }) {
        gf::TimerClock::Install(&m_clock);
    }
    void SetWhileClosed(int year, int month, int day, int hour = 12) {
        const int64_t before = m_device->UtcNowTicks();
        m_device->Set(year, month, day, hour);
        m_offset += m_device->UtcNowTicks() - before;
    }
    ~ScopedTimerClock() { gf::TimerClock::Install(nullptr); }
    ScopedTimerClock(const ScopedTimerClock&) = delete;
    ScopedTimerClock& operator=(const ScopedTimerClock&) = delete;

    gf::TimerClock& clock() { return m_clock; }

private:
    std::shared_ptr<gf::ManualClock> m_device;
    int64_t m_offset = 0;
    gf::TimerClock m_clock;
};

}  // namespace glintfall::testing
