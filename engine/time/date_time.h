#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gf {

// Date-times as the saved state keeps them: 64-bit counts of 100 ns ticks since 0001-01-01 00:00
// (proleptic Gregorian calendar), stored as decimal text. Whether a value is local or UTC is up to
// whoever stores it.
namespace date_ticks {
constexpr int64_t kPerMillisecond = 10'000;
constexpr int64_t kPerSecond = 10'000'000;
constexpr int64_t kPerMinute = 60 * kPerSecond;
constexpr int64_t kPerHour = 60 * kPerMinute;
constexpr int64_t kPerDay = 24 * kPerHour;
constexpr int64_t kMin = 0;
constexpr int64_t kMax = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
constexpr int64_t kUnixEpoch = 621'355'968'000'000'000;  // 1970-01-01 00:00
}  // namespace date_ticks

struct CivilDateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0;  // ticks below one second, 0..9'999'999

    bool operator==(const CivilDateTime&) const = default;
};

class DateTime {
public:
    // Nullopt for a date that does not exist (2023-02-29, month 13, hour 24, year 0 or 10000).
    static std::optional<int64_t> FromCivil(const CivilDateTime& civil);
    static std::optional<int64_t> FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Ticks outside kMin..kMax are clamped into the range first.
    static CivilDateTime ToCivil(int64_t ticks);

    static int DayOfYear(int64_t ticks);  // 1..366
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // "YYYY-MM-DDTHH:MM:SS", exactly that shape and a real date.
    static std::optional<int64_t> Parse(std::string_view text);
    // "YYYY-MM-DDTHH:MM:SS" (the fraction of a second is dropped).
    static std::string Format(int64_t ticks);

    // Decimal text as stored in the preference store. Parsing takes the whole text: no spaces,
    // no "+", no trailing characters; a leading "-" only for the signed form.
    static std::string ToText(int64_t ticks);
    static std::string ToText(uint64_t ticks);
    static std::optional<int64_t> FromText(std::string_view text);
    static std::optional<uint64_t> FromTextUnsigned(std::string_view text);

    // The binary form that marks a local time: the instant's UTC ticks in the low 62 bits and the
    // bits 1,0 on top, so the number is negative. `utcTicks` comes from converting the local time
    // with the clock's time zone (Clock::LocalToUtc); a UTC instant before year 1 wraps as the
    // platform this imitates does.
    static int64_t ToLocalBinary(int64_t utcTicks);
    // Back to UTC ticks; nullopt when the value does not carry the local marker.
    static std::optional<int64_t> UtcFromLocalBinary(int64_t binary);
};

// One rule for every wall-clock timer: how long since `storedTicks`. A stored instant later than now
// (the clock was set back) counts as no time at all, never as a wrapped-around huge span.
int64_t ElapsedTicks(int64_t storedTicks, int64_t nowTicks);
int64_t ElapsedMilliseconds(int64_t storedTicks, int64_t nowTicks);
double ElapsedSeconds(int64_t storedTicks, int64_t nowTicks);

}  // namespace gf
