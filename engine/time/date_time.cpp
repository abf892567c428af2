/*
 * Converts between tick counts, calendar fields, text and the marked binary form, and measures
 * elapsed time. The calendar work rests on a pair of day-count functions that are inverses of each
 * other. FromCivil is the gate for validity, and Parse passes through it, whereas ToCivil accepts
 * any tick count and clamps it. The functions keep no state, so they can be called from any
 * thread.
 */
#include "engine/time/date_time.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace gf {
namespace {

// Days from 0001-01-01 to the given date (Howard Hinnant's days_from_civil, shifted).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end and makes month lengths
    // follow one formula. January and February therefore belong to the year before. For
    // 0001-01-01, y becomes 0 and doy is 306, so the result is 306 - 306 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    constexpr int64_t kDaysFromMarchYear0ToYear1 = 306;  // 0000-03-01 .. 0001-01-01
    return era * 146097 + doe - kDaysFromMarchYear0ToYear1;
}

// Undoes DaysFromCivil, working in 400-year eras of 146,097 days. Day 0 gives z = 306, yoe = 0 and
// mp = 10, which is January 1; the month is below March, so the year goes up to 1.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    const int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365, so that the last day of a leap year or era
    // isn't counted into the next year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Does no bounds check: the caller must make sure that pos + count lies within the text.
bool Digits(std::string_view text, size_t pos, size_t count, int& out) {
    out = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

template <class I>
std::optional<I> ParseWhole(std::string_view text) {
    if (text.empty()) return std::nullopt;
    I value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Success alone is not enough, since from_chars stops quietly at the first foreign character:
    // "12x" parses as 12 with ptr on the x. A number too large for the type is reported through
    // ec.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// The top two bits hold the kind and the low 62 the ticks. kTicksCeiling is 2^62, the modulus by
// which negative ticks wrap.
constexpr uint64_t kLocalMask = 0x8000'0000'0000'0000ull;
constexpr uint64_t kKindMask = 0xC000'0000'0000'0000ull;
constexpr int64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFll;
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;

}  // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Returns 0 for a month outside 1..12, which also keeps the table index in range.
int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<int64_t> DateTime::FromCivil(const CivilDateTime& c) {
    if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12) return std::nullopt;
    if (c.day < 1 || c.day > DaysInMonth(c.year, c.month)) return std::nullopt;
    if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59) return std::nullopt;
    if (c.fraction < 0 || c.fraction >= date_ticks::kPerSecond) return std::nullopt;
    return DaysFromCivil(c.year, c.month, c.day) * date_ticks::kPerDay + c.hour * date_ticks::kPerHour +
           c.minute * date_ticks::kPerMinute + c.second * date_ticks::kPerSecond + c.fraction;
}

std::optional<int64_t> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    return FromCivil(CivilDateTime{year, month, day, hour, minute, second, 0});
}

CivilDateTime DateTime::ToCivil(int64_t ticks) {
    // Clamping keeps the ticks non-negative, so the divisions and remainders below need no
    // correction for sign.
    ticks = std::clamp(ticks, date_ticks::kMin, date_ticks::kMax);
    CivilDateTime c;
    const int64_t days = ticks / date_ticks::kPerDay;
    int64_t rest = ticks % date_ticks::kPerDay;
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(rest / date_ticks::kPerHour);
    rest %= date_ticks::kPerHour;
    c.minute = static_cast<int>(rest / date_ticks::kPerMinute);
    rest %= date_ticks::kPerMinute;
    c.second = static_cast<int>(rest / date_ticks::kPerSecond);
    c.fraction = rest % date_ticks::kPerSecond;
    return c;
}

// Both day counts use the same year, so the leap day counts itself: March 1 is day 60 in 2023 and
// day 61 in 2024.
int DateTime::DayOfYear(int64_t ticks) {
    CivilDateTime c = ToCivil(ticks);
    return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) + 1;
}

std::optional<int64_t> DateTime::Parse(std::string_view t) {
    // YYYY-MM-DDTHH:MM:SS
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':') {
        return std::nullopt;
    }
    CivilDateTime c;
    if (!Digits(t, 0, 4, c.year) || !Digits(t, 5, 2, c.month) || !Digits(t, 8, 2, c.day) || !Digits(t, 11, 2, c.hour) ||
        !Digits(t, 14, 2, c.minute) || !Digits(t, 17, 2, c.second)) {
        return std::nullopt;
    }
    return FromCivil(c);
}

std::string DateTime::Format(int64_t ticks) {
    CivilDateTime c = ToCivil(ticks);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buffer;
}

std::string DateTime::ToText(int64_t ticks) { return std::to_string(ticks); }
std::string DateTime::ToText(uint64_t ticks) { return std::to_string(ticks); }

std::optional<int64_t> DateTime::FromText(std::string_view text) { return ParseWhole<int64_t>(text); }

std::optional<uint64_t> DateTime::FromTextUnsigned(std::string_view text) {
    if (!text.empty() && text.front() == '-') return std::nullopt;  // from_chars would wrap it
    return ParseWhole<uint64_t>(text);
}

// Negative ticks wrap into 62 bits: -1 becomes 2^62 - 1, and then bit 63 is set as the marker.
int64_t DateTime::ToLocalBinary(int64_t utcTicks) {
    int64_t stored = utcTicks;
    if (stored < 0) stored += kTicksCeiling;
    stored &= kTicksMask;
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalMask);
}

std::optional<int64_t> DateTime::UtcFromLocalBinary(int64_t binary) {
    if ((static_cast<uint64_t>(binary) & kKindMask) != kLocalMask) return std::nullopt;
    int64_t ticks = binary & kTicksMask;
    // Values in the last day below 2^62 are read as wrapped negatives, so 2^62 - 1 comes back as
    // -1. Real dates end far below that band.
    if (ticks > kTicksCeiling - date_ticks::kPerDay) ticks -= kTicksCeiling;
    return ticks;
}

int64_t ElapsedTicks(int64_t storedTicks, int64_t nowTicks) {
    if (storedTicks >= nowTicks) return 0;
    // The true difference fits in 64 unsigned bits; clamp the rare corrupt value beyond int64.
    uint64_t diff = static_cast<uint64_t>(nowTicks) - static_cast<uint64_t>(storedTicks);
    return diff > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                               : static_cast<int64_t>(diff);
}

// Rounds down to whole milliseconds: 19,999 ticks give 1.
int64_t ElapsedMilliseconds(int64_t storedTicks, int64_t nowTicks) {
    return ElapsedTicks(storedTicks, nowTicks) / date_ticks::kPerMillisecond;
}

double ElapsedSeconds(int64_t storedTicks, int64_t nowTicks) {
    return static_cast<double>(ElapsedTicks(storedTicks, nowTicks)) / static_cast<double>(date_ticks::kPerSecond);
}

}  // namespace gf
