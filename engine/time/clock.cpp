/*
 * Supplies the engine's idea of now, in ticks, and the conversions between local and UTC time. One
 * process-wide slot holds the current clock: Install swaps it under a mutex and Current hands out
 * a reference to whatever it holds. SystemClock asks the C library for the time and zone rules,
 * while ManualClock computes both times from one stored local time and a fixed offset. The
 * language lookup at the end keeps its override behind a mutex of its own.
 */
#include "engine/time/clock.h"

#include <algorithm>

#include <SDL.h>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace gf {
namespace {

struct ClockSlot {
    std::mutex mutex;
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
};

ClockSlot& Slot() {
    static ClockSlot* slot = new ClockSlot;  // outlives static destructors that might read the time
    return *slot;
}

// Integer division drops anything below one tick: 250 ns becomes 2 ticks.
int64_t TicksFromUnix(int64_t seconds, int64_t nanoseconds) {
    return date_ticks::kUnixEpoch + seconds * date_ticks::kPerSecond + nanoseconds / 100;
}

// Floor division into whole seconds since 1970 and the tick remainder.
void UnixFromTicks(int64_t ticks, time_t& seconds, int64_t& remainder) {
    // C++ division rounds toward zero, so instants before 1970 need a correction. One tick before
    // the epoch gives s = 0 and r = -1, which becomes second -1 with remainder 9,999,999.
    int64_t rel = ticks - date_ticks::kUnixEpoch;
    int64_t s = rel / date_ticks::kPerSecond;
    int64_t r = rel % date_ticks::kPerSecond;
    if (r < 0) {
        r += date_ticks::kPerSecond;
        --s;
    }
    seconds = static_cast<time_t>(s);
    remainder = r;
}

// The offset holds for this instant only, since tm_gmtoff includes daylight saving. It is positive
// east of UTC: two hours ahead gives 7200 s, or 72,000,000,000 ticks. An instant that localtime_r
// can't convert counts as offset 0.
int64_t OffsetTicksAt(time_t utcSeconds) {
    tm local{};
    if (!localtime_r(&utcSeconds, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * date_ticks::kPerSecond;
}

std::mutex& LanguageMutex() {
    static std::mutex m;
    return m;
}
std::string& LanguageOverride() {
    static std::string code;
    return code;
}

}  // namespace

// The lock covers only the lookup, not later use of the reference. The clock lives as long as some
// shared_ptr holds it, so a reference kept across Install can dangle once the replaced clock is
// released.
Clock& Clock::Current() {
    ClockSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    return *slot.clock;
}

std::shared_ptr<Clock> Clock::Install(std::shared_ptr<Clock> clock) {
    if (!clock) clock = std::make_shared<SystemClock>();
    ClockSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    // After the swap `clock` holds the former one, and the return passes its ownership to the
    // caller. ScopedClock relies on this to put it back.
    std::swap(slot.clock, clock);
    return clock;
}

int64_t SystemClock::UtcNowTicks() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return TicksFromUnix(ts.tv_sec, ts.tv_nsec);
}

int64_t SystemClock::LocalNowTicks() const { return UtcToLocal(UtcNowTicks()); }

// Only the whole second is needed to find the offset; adding it to the full tick count keeps the
// fraction.
int64_t SystemClock::UtcToLocal(int64_t utcTicks) const {
    time_t seconds;
    int64_t remainder;
    UnixFromTicks(utcTicks, seconds, remainder);
    return utcTicks + OffsetTicksAt(seconds);
}

// Splits the local time into calendar fields and lets mktime apply the zone rules. mktime knows
// whole seconds only, so the fraction is added back at the end.
int64_t SystemClock::LocalToUtc(int64_t localTicks) const {
    CivilDateTime c = DateTime::ToCivil(localTicks);
    tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    local.tm_isdst = -1;  // let the zone rules decide
    // mktime rewrites the struct it is given, so the requested fields are kept apart for the
    // comparison below.
    tm wanted = local;
    time_t seconds = mktime(&local);
    // -1 is also the valid answer for one second in 1969; tell the two apart.
    bool failed = false;
    if (seconds == static_cast<time_t>(-1)) {
        tm check{};
        failed = !localtime_r(&seconds, &check) || check.tm_year != wanted.tm_year || check.tm_mon != wanted.tm_mon ||
                 check.tm_mday != wanted.tm_mday || check.tm_hour != wanted.tm_hour;
    }
    if (failed) {
        // Outside what the zone database can convert: use the offset of now.
        time_t now = time(nullptr);
        return localTicks - OffsetTicksAt(now);
    }
    return TicksFromUnix(seconds, 0) + c.fraction;
}

ManualClock::ManualClock(int64_t localTicks, int64_t utcOffsetSeconds)
    : m_local(localTicks), m_offsetTicks(utcOffsetSeconds * date_ticks::kPerSecond) {}

std::shared_ptr<ManualClock> ManualClock::FromText(const std::string& localDateTime, int64_t utcOffsetSeconds) {
    auto ticks = DateTime::Parse(localDateTime);
    if (!ticks) return nullptr;
    return std::make_shared<ManualClock>(*ticks, utcOffsetSeconds);
}

// UTC is never stored, only derived: local 10:00 with an offset of 7200 s gives 08:00.
int64_t ManualClock::UtcNowTicks() const {
    std::lock_guard lock(m_mutex);
    return m_local - m_offsetTicks;
}

int64_t ManualClock::LocalNowTicks() const {
    std::lock_guard lock(m_mutex);
    return m_local;
}

int64_t ManualClock::LocalToUtc(int64_t localTicks) const {
    std::lock_guard lock(m_mutex);
    return localTicks - m_offsetTicks;
}

int64_t ManualClock::UtcToLocal(int64_t utcTicks) const {
    std::lock_guard lock(m_mutex);
    return utcTicks + m_offsetTicks;
}

void ManualClock::Advance(double seconds) {
    // The calendar ends long before the ticks overflow: clamp far moves (and NaN) to its span first.
    constexpr double kSpan = static_cast<double>(date_ticks::kMax - date_ticks::kMin);
    double ticks = seconds * static_cast<double>(date_ticks::kPerSecond);
    // NaN is the one value unequal to itself. It must go before the clamp, which would let it
    // through to llround, where it has no valid integer result.
    if (!(ticks == ticks)) ticks = 0;
    ticks = std::clamp(ticks, -kSpan, kSpan);
    AdvanceTicks(static_cast<int64_t>(std::llround(ticks)));
}

// Compares the step with the room left instead of adding first, so the sum can't overflow. Five
// ticks before kMax, a step of 10 exceeds the room of 5 and lands on kMax; at tick 3, a step of
// -10 lands on kMin. The start is clamped too, because the constructor and Set store any value.
void ManualClock::AdvanceTicks(int64_t ticks) {
    std::lock_guard lock(m_mutex);
    // Stays within the calendar, whatever the step.
    const int64_t at = std::clamp(m_local, date_ticks::kMin, date_ticks::kMax);
    if (ticks >= 0) {
        m_local = ticks > date_ticks::kMax - at ? date_ticks::kMax : at + ticks;
    } else {
        m_local = ticks < date_ticks::kMin - at ? date_ticks::kMin : at + ticks;
    }
}

void ManualClock::Set(int64_t localTicks) {
    std::lock_guard lock(m_mutex);
    m_local = localTicks;
}

// A date that does not exist returns false and leaves the clock as it was. The other Set takes the
// mutex, which is not recursive, so it must not be held here.
bool ManualClock::Set(int year, int month, int day, int hour, int minute, int second) {
    auto ticks = DateTime::FromCivil(year, month, day, hour, minute, second);
    if (!ticks) return false;
    Set(*ticks);
    return true;
}

// The local time stays put and UTC moves instead.
void ManualClock::SetUtcOffsetSeconds(int64_t seconds) {
    std::lock_guard lock(m_mutex);
    m_offsetTicks = seconds * date_ticks::kPerSecond;
}

// Counts the leading letters and accepts exactly two: "pt_BR" stops at the underscore and gives
// "pt", while "eng" counts three and gives nothing.
std::string LanguageFromLocale(const std::string& locale) {
    size_t n = 0;
    while (n < locale.size() && std::isalpha(static_cast<unsigned char>(locale[n]))) ++n;
    if (n != 2) return {};  // "C", "POSIX", three-letter codes and empty names carry no usable code
    std::string code = locale.substr(0, 2);
    for (char& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return code;
}

std::string SystemLanguage() {
    {
        // The inner scope releases the lock before the slower SDL and environment lookups.
        std::lock_guard lock(LanguageMutex());
        if (!LanguageOverride().empty()) return LanguageOverride();
    }
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        // SDL ends the list with an entry whose language is null. The loop stops at the first name
        // that yields a code, and the whole list is freed with one call.
        for (SDL_Locale* l = locales; l->language && code.empty(); ++l) code = LanguageFromLocale(l->language);
        SDL_free(locales);
        if (!code.empty()) return code;
    }
    // The first variable that is set decides, as for the C library; "C" then means no language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset. With LC_ALL="C" and LANG="fr_FR" the
        // answer is "en", because LC_ALL already decided.
        if (!value || !*value) continue;
        std::string code = LanguageFromLocale(value);
        return code.empty() ? "en" : code;
    }
    return "en";
}

// The text goes through LanguageFromLocale, so "de_DE" is stored as "de", and text without a
// two-letter code clears the override just as an empty one does.
void SetSystemLanguageOverride(const std::string& code) {
    std::lock_guard lock(LanguageMutex());
    LanguageOverride() = LanguageFromLocale(code);
}

}  // namespace gf
