/*
 * Gives timers a moment that does not fall when the device clock is set back, and keeps that
 * moment in the preferences across runs. TimerClock merges the device clock with a monotonic one
 * at each reading; the keeper seeds it from the store, installs it for the static UtcNow and
 * LocalNow, and saves it from the engine's frame, pause and quit hooks. A reading changes the
 * clock's state, so even asking for the time moves the latest moment on.
 */
#include "engine/time/timer_clock.h"

#include <chrono>
#include <cstdlib>

#include "engine/storage/preferences.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"

namespace gf {
namespace {

TimerClock* g_installed = nullptr;
constexpr int64_t kStoreEvery = 30 * date_ticks::kPerSecond;

}  // namespace

// m_monotonic must stay declared before m_lastMonotonic, whose initializer already calls it.
TimerClock::TimerClock(int64_t latestSeenUtc, Monotonic monotonic)
    : m_latest(latestSeenUtc), m_monotonic(std::move(monotonic)), m_lastMonotonic(m_monotonic()) {}

// Returns the larger of the device time and the last result plus the monotonic time since. With
// 1000 as the latest moment and 50 ticks run, a device at 900 gives 1050 and sets m_behind, while
// a device at 2000 gives 2000.
int64_t TimerClock::UtcNowTicks() {
    const int64_t device = Clock::Current().UtcNowTicks();
    const int64_t monotonic = m_monotonic();
    const int64_t ran = monotonic > m_lastMonotonic ? monotonic - m_lastMonotonic : 0;
    m_lastMonotonic = monotonic;
    const int64_t running = m_latest + ran;
    m_behind = device < running;
    m_latest = m_behind ? running : device;
    return m_latest;
}

int64_t TimerClock::LocalNowTicks() { return Clock::Current().UtcToLocal(UtcNowTicks()); }

void TimerClock::Install(TimerClock* clock) { g_installed = clock; }
TimerClock* TimerClock::Installed() { return g_installed; }

int64_t TimerClock::UtcNow() { return g_installed ? g_installed->UtcNowTicks() : Clock::Current().UtcNowTicks(); }
int64_t TimerClock::LocalNow() {
    return g_installed ? g_installed->LocalNowTicks() : Clock::Current().LocalNowTicks();
}

int64_t TimerClock::SteadyTicks() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count() * (date_ticks::kPerSecond / 1000000);
}

namespace {

// Text that is missing, not wholly a number or not positive yields 0, which any later device time
// overrides.
int64_t StoredMoment(const Preferences& prefs) {
    const std::string text = prefs.GetString(TimerClockKeeper::kKey);
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' && value > 0 ? value : 0;
}

}  // namespace

TimerClockKeeper::TimerClockKeeper(Preferences& prefs, TimerClock::Monotonic monotonic)
    : m_prefs(prefs), m_clock(StoredMoment(prefs), std::move(monotonic)), m_stored(m_clock.LatestSeen()) {
    TimerClock::Install(&m_clock);
}

TimerClockKeeper::~TimerClockKeeper() {
    // A clock installed since by someone else is left in place.
    if (TimerClock::Installed() == &m_clock) TimerClock::Install(nullptr);
}

void TimerClockKeeper::OnEndFrame() {
    const int64_t now = m_clock.UtcNowTicks();
    // m_stored starts at the loaded moment, so with nothing stored the first frame already saves.
    if (now - m_stored >= kStoreEvery) Store();
}

void TimerClockKeeper::Store() {
    const int64_t now = m_clock.UtcNowTicks();
    // An unchanged moment is still written when the key has gone from the preferences.
    if (now == m_stored && m_prefs.HasKey(kKey)) return;
    m_stored = now;
    m_prefs.SetString(kKey, std::to_string(now));
}

}  // namespace gf
