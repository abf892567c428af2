/*
 * Checks the conversions between tick counts, calendar fields, ISO-like text, decimal text and the
 * marked binary form of local times, and then the elapsed-time helpers. A tick is a ten-millionth
 * of a second and tick 0 is midnight on 1 January of year 1. Conversions that can fail return an
 * optional, so the tests compare it directly with a value or check that it is empty. Most tests
 * run a table both ways or round trip, so a mistake in one direction shows up against the other.
 */
#include "engine/time/date_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using gf::CivilDateTime;
using gf::DateTime;
namespace ticks = gf::date_ticks;

TEST(DateTime, KnownInstants) {
    struct Case {
        CivilDateTime civil;
        int64_t ticks;
    };
    // Values checked against an independent calendar implementation.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1601, 1, 1, 0, 0, 0}, 504911232000000000},
        {{1970, 1, 1, 0, 0, 0}, ticks::kUnixEpoch},
        {{2000, 2, 29, 12, 0, 0}, 630874224000000000},
        {{2024, 7, 15, 8, 30, 5}, 638566290050000000},
        {{9999, 12, 31, 23, 59, 59}, 3155378975990000000},
        {{9999, 12, 31, 23, 59, 59, 9'999'999}, ticks::kMax},
    };
    // Both directions are held to the same table, because a shared mistake in FromCivil and
    // ToCivil would cancel out in a plain round trip.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(DateTime::FromCivil(c.civil), c.ticks);
        EXPECT_EQ(DateTime::ToCivil(c.ticks), c.civil);
    }
}

TEST(DateTime, EveryDayFollowsThePreviousOne) {
    // Walks day by day over eight centuries (leap rules of 1700, 1800, 1900, 2000, 2100 included).
    int64_t t = *DateTime::FromCivil(1600, 1, 1);
    CivilDateTime previous = DateTime::ToCivil(t);
    int dayOfYear = 1;
    // 800 * 366 is 292800 steps, 606 more than the 292194 days in eight Gregorian centuries, so
    // the walk runs past 2400 and ends in August 2401.
    for (int i = 0; i < 800 * 366; ++i) {
        t += ticks::kPerDay;
        CivilDateTime c = DateTime::ToCivil(t);
        bool sameMonth = c.year == previous.year && c.month == previous.month && c.day == previous.day + 1;
        bool nextMonth = c.year == previous.year && c.month == previous.month + 1 && c.day == 1 &&
                         previous.day == DateTime::DaysInMonth(previous.year, previous.month);
        bool nextYear = c.year == previous.year + 1 && c.month == 1 && c.day == 1 && previous.month == 12 &&
                        previous.day == 31;
        // A date must follow the last one in one of three ways: next day, first of the next month,
        // or New Year. ASSERT ends the walk at the first break, since each later day could fail as
        // well.
        ASSERT_TRUE(sameMonth || nextMonth || nextYear) << DateTime::Format(t);
        // The day number is counted here by hand, so DayOfYear is checked against something other
        // than its own arithmetic.
        dayOfYear = nextYear ? 1 : dayOfYear + 1;
        ASSERT_EQ(DateTime::DayOfYear(t), dayOfYear) << DateTime::Format(t);
        ASSERT_EQ(DateTime::FromCivil(c), t);
        previous = c;
    }
}

TEST(DateTime, InvalidCivilDatesAreRejected) {
    // Each entry has one field out of range, some just by one: 29 February 1900 fails because a
    // century is a leap year only when 400 divides it, and a fraction of kPerSecond is one tick
    // past the largest, 9,999,999.
    const CivilDateTime cases[] = {
        {0, 1, 1},           {10000, 1, 1},       {2023, 2, 29},        {1900, 2, 29},          {2024, 13, 1},
        {2024, 0, 1},        {2024, 4, 31},       {2024, 1, 0},         {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
        {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0}, {2024, 1, 1, 0, 0, 0, ticks::kPerSecond},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_FALSE(DateTime::FromCivil(c).has_value());
    }
    EXPECT_TRUE(DateTime::FromCivil(2000, 2, 29).has_value());
}

TEST(DateTime, DayOfYear) {
    struct Case {
        int y, m, d, expected;
    };
    const Case cases[] = {{2023, 1, 1, 1}, {2023, 3, 1, 60}, {2024, 3, 1, 61}, {2023, 12, 31, 365}, {2024, 12, 31, 366}};
    for (const auto& c : cases) {
        // The last second of the day is used so that the time of day is seen not to push the count
        // on. 1 March is 31 + 28 + 1 = 60, or 61 in a leap year.
        EXPECT_EQ(DateTime::DayOfYear(*DateTime::FromCivil(c.y, c.m, c.d, 23, 59, 59)), c.expected)
            << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(DateTime, ParseAndFormat) {
    EXPECT_EQ(DateTime::Parse("2024-07-15T08:30:05"), 638566290050000000);
    EXPECT_EQ(DateTime::Format(638566290050000000), "2024-07-15T08:30:05");
    EXPECT_EQ(DateTime::Format(638566290050000000 + 9'999'999), "2024-07-15T08:30:05");  // fraction dropped
    EXPECT_EQ(DateTime::Format(0), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::Format(ticks::kMax), "9999-12-31T23:59:59");
    // Text stops at whole seconds, so kMax comes back 9,999,999 ticks smaller.
    EXPECT_EQ(DateTime::Parse(DateTime::Format(ticks::kMax)), 3155378975990000000);

    // The shape is strict: fixed digit counts, a T in the middle, no zone suffix and no sign, and
    // the result must also be a real date and time.
    for (const char* bad : {"", "2024-07-15", "2024-07-15 08:30:05", "2024-07-15T08:30:5", "2024-7-15T08:30:05",
                            "2024-07-15T08:30:05Z", "2023-02-29T00:00:00", "2024-07-15T24:00:00", "0000-01-01T00:00:00",
                            "2024-07-15T08:3a:05", "+024-07-15T08:30:05"}) {
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
    }
}

TEST(DateTime, DecimalTextRoundTrip) {
    for (int64_t v : {int64_t{0}, int64_t{638566290050000000}, std::numeric_limits<int64_t>::max(),
                      std::numeric_limits<int64_t>::min(), int64_t{-1}}) {
        EXPECT_EQ(DateTime::FromText(DateTime::ToText(v)), v);
    }
    for (uint64_t v : {uint64_t{0}, uint64_t{638566290050000000}, std::numeric_limits<uint64_t>::max()}) {
        EXPECT_EQ(DateTime::FromTextUnsigned(DateTime::ToText(v)), v);
    }
    // The whole text must be a plain decimal number. Twenty nines are too many even for the
    // unsigned 64-bit range, so both readers must notice the overflow.
    for (const char* bad : {"", " 1", "1 ", "+1", "1.0", "0x10", "12a", "99999999999999999999", "-"}) {
        EXPECT_FALSE(DateTime::FromText(bad).has_value()) << bad;
        EXPECT_FALSE(DateTime::FromTextUnsigned(bad).has_value()) << bad;
    }
    // These two are valid for the other reader, so they are tried on one side each: -1 is a signed
    // number, and 9223372036854775808 is one above the signed maximum.
    EXPECT_FALSE(DateTime::FromTextUnsigned("-1").has_value());
    EXPECT_FALSE(DateTime::FromText("9223372036854775808").has_value());
}

TEST(DateTime, LocalBinaryForm) {
    struct Case {
        int64_t utc;
    };
    const int64_t aDay = ticks::kPerDay;
    // Ordinary instants, both ends of the range, and a UTC instant just before year 1 (local midnight
    // of 0001-01-01 east of Greenwich).
    for (int64_t utc : {int64_t{638566290050000000}, int64_t{0}, ticks::kMax, -2 * ticks::kPerHour, -aDay + 1}) {
        SCOPED_TRACE(utc);
        int64_t binary = DateTime::ToLocalBinary(utc);
        EXPECT_LT(binary, 0);
        // The cast comes first because shifting a negative signed value would copy the sign bit
        // down and give -2 instead of 2. A negative utc has its own top bits set, so putting the
        // marker on top of it is not enough to get 1,0 here.
        EXPECT_EQ(static_cast<uint64_t>(binary) >> 62, 2u);  // the bits 1,0: local time
        EXPECT_EQ(DateTime::UtcFromLocalBinary(binary), utc);
        // The value is negative as a decimal number, so the text form must keep the minus sign.
        EXPECT_EQ(DateTime::UtcFromLocalBinary(*DateTime::FromText(DateTime::ToText(binary))), utc);
    }
    // For an instant within the calendar the form is simply the ticks with the top bit set.
    EXPECT_EQ(DateTime::ToLocalBinary(638566290050000000),
              static_cast<int64_t>(0x8000'0000'0000'0000ull | 638566290050000000ull));
    // Plain ticks and the UTC marker are not local binary values.
    EXPECT_FALSE(DateTime::UtcFromLocalBinary(638566290050000000).has_value());
    // Here the top bits are 0,1, so the rest is not read as local ticks.
    EXPECT_FALSE(DateTime::UtcFromLocalBinary(static_cast<int64_t>(0x4000'0000'0000'0000ull | 5)).has_value());
}

TEST(ElapsedTime, NeverWrapsWhenTheClockGoesBack) {
    struct Case {
        int64_t stored;
        int64_t now;
        int64_t ticks;
        double seconds;
    };
    const int64_t s = ticks::kPerSecond;
    const int64_t base = 638566290050000000;
    // A stored time later than now gives zero. With the smallest stored value the true difference
    // is about 9.86e18, above the 64-bit limit of 9.22e18, so it stops at the maximum.
    const Case cases[] = {
        {base, base, 0, 0.0},
        {base, base + 90 * s, 90 * s, 90.0},
        {base, base + s / 2, s / 2, 0.5},
        {base + 1, base, 0, 0.0},                       // clock set back by one tick
        {base + 3600 * s, base, 0, 0.0},                // set back by an hour
        {0, base, base, static_cast<double>(base) / s},  // never started: the whole clock reading
        {std::numeric_limits<int64_t>::max(), base, 0, 0.0},
        {std::numeric_limits<int64_t>::min(), base, std::numeric_limits<int64_t>::max(),
         static_cast<double>(std::numeric_limits<int64_t>::max()) / s},  // corrupt value: clamped, not wrapped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.now));
        EXPECT_EQ(gf::ElapsedTicks(c.stored, c.now), c.ticks);
        EXPECT_DOUBLE_EQ(gf::ElapsedSeconds(c.stored, c.now), c.seconds);
        // Milliseconds are whole and the rest is dropped; 90 seconds give 90000.
        EXPECT_EQ(gf::ElapsedMilliseconds(c.stored, c.now), c.ticks / ticks::kPerMillisecond);
    }
}

}  // namespace
