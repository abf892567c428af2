#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/time/date_time.h"

namespace gf {

// The device clock in date ticks (100 ns since 0001-01-01). The engine holds one current clock;
// tests and the --clock option install a ManualClock in its place.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t UtcNowTicks() const = 0;
    virtual int64_t LocalNowTicks() const = 0;
    // Time-zone conversions of arbitrary instants (daylight saving applies per instant).
    virtual int64_t LocalToUtc(int64_t localTicks) const = 0;
    virtual int64_t UtcToLocal(int64_t utcTicks) const = 0;

    // The current clock; a SystemClock until something else is installed.
    static Clock& Current();
    // Installs `clock` (nullptr restores the system clock) and returns the one it replaces.
    // Install from the main thread while nothing else reads the clock.
    static std::shared_ptr<Clock> Install(std::shared_ptr<Clock> clock);
};

// Installs a clock for the lifetime of a scope, then puts the previous one back.
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<Clock> clock) : m_previous(Clock::Install(std::move(clock))) {}
    ~ScopedClock() { Clock::Install(std::move(m_previous)); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::shared_ptr<Clock> m_previous;
};

class SystemClock : public Clock {
public:
    int64_t UtcNowTicks() const override;
    int64_t LocalNowTicks() const override;
    int64_t LocalToUtc(int64_t localTicks) const override;
    int64_t UtcToLocal(int64_t utcTicks) const override;
};

// A clock that moves only when told, with a fixed offset from UTC. Thread-safe.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t localTicks = 0, int64_t utcOffsetSeconds = 0);
    // Starts at a local date-time "YYYY-MM-DDTHH:MM:SS"; nullptr when the text is not one.
    static std::shared_ptr<ManualClock> FromText(const std::string& localDateTime, int64_t utcOffsetSeconds = 0);

    int64_t UtcNowTicks() const override;
    int64_t LocalNowTicks() const override;
    int64_t LocalToUtc(int64_t localTicks) const override;
    int64_t UtcToLocal(int64_t utcTicks) const override;

    // Negative seconds move the clock back, as a player changing the device time would.
    void Advance(double seconds);
    void AdvanceTicks(int64_t ticks);
    void Set(int64_t localTicks);
    bool Set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    void SetUtcOffsetSeconds(int64_t seconds);

private:
    mutable std::mutex m_mutex;
    int64_t m_local;
    int64_t m_offsetTicks;
};

// The player's language as a two-letter lower-case code: the override if one is set, else SDL's
// preferred locales, else LC_ALL / LC_MESSAGES / LANG, else "en".
std::string SystemLanguage();
// An empty code removes the override.
void SetSystemLanguageOverride(const std::string& code);
// The language part of a locale name ("ru_RU.UTF-8" -> "ru"); empty when it has none ("C", "POSIX").
std::string LanguageFromLocale(const std::string& locale);

}  // namespace gf
