/*
 * Checks the settable clock, the swapping of the current clock, the system clock's time zone
 * conversions and the choice of system language. Times are 64-bit tick counts, ten million to the
 * second, and are compared either as numbers or as formatted text. The tests of the system clock
 * and language depend on process-wide environment variables, so they change them through a guard
 * object that restores them when the test ends.
 */
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace {

namespace ticks = gf::date_ticks;

// Sets environment variables for one test and puts the old values back.
class EnvOverride {
public:
    void Set(const char* name, const char* value) {
        // Just the first Set of a name records the old value. The language test sets LANG three
        // times, and saving again would restore one of the test's own values.
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name);
            // nullopt records that the variable did not exist, which the destructor must tell
            // apart from one that was set but empty.
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
        // The C library keeps its own copy of the zone rules, so it has to reread TZ after a
        // change.
        tzset();
    }
    ~EnvOverride() {
        for (auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        tzset();
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST(ManualClock, MovesOnlyWhenTold) {
    // The second argument is the offset of local time from UTC in seconds: 12:00 local at +3 hours
    // is 09:00 UTC.
    auto clock = gf::ManualClock::FromText("2024-03-10T12:00:00", 3 * 3600);
    ASSERT_NE(clock, nullptr);
    const int64_t start = *gf::DateTime::Parse("2024-03-10T12:00:00");
    EXPECT_EQ(clock->LocalNowTicks(), start);
    EXPECT_EQ(clock->UtcNowTicks(), start - 3 * ticks::kPerHour);
    EXPECT_EQ(clock->LocalToUtc(start), start - 3 * ticks::kPerHour);
    EXPECT_EQ(clock->UtcToLocal(start), start + 3 * ticks::kPerHour);

    clock->Advance(1.5);
    EXPECT_EQ(clock->LocalNowTicks(), start + 15'000'000);
    clock->Advance(-3600);  // the player sets the device clock back
    EXPECT_EQ(clock->LocalNowTicks(), start + 15'000'000 - ticks::kPerHour);
    EXPECT_TRUE(clock->Set(2025, 1, 1, 0, 0, 0));
    EXPECT_EQ(gf::DateTime::Format(clock->LocalNowTicks()), "2025-01-01T00:00:00");
    // 30 February does not exist, so Set refuses it and leaves the clock where it was.
    EXPECT_FALSE(clock->Set(2025, 2, 30));
    EXPECT_EQ(gf::DateTime::Format(clock->LocalNowTicks()), "2025-01-01T00:00:00");
    // UTC is local time minus the offset, so an offset of -5 hours puts UTC five hours ahead.
    clock->SetUtcOffsetSeconds(-5 * 3600);
    EXPECT_EQ(clock->UtcNowTicks(), clock->LocalNowTicks() + 5 * ticks::kPerHour);

    EXPECT_EQ(gf::ManualClock::FromText("2024-03-10 12:00:00"), nullptr);
}

TEST(ManualClock, HugeMovesStopAtTheEndsOfTheCalendar) {
    auto clock = gf::ManualClock::FromText("2024-03-10T12:00:00", 0);
    ASSERT_NE(clock, nullptr);
    // 9e11 seconds are 9e18 ticks, which still fit in 64 bits, but adding the present reading of
    // about 6.4e17 would overflow. The larger values do not even fit once converted to ticks.
    for (double seconds : {9e11, 1e300, std::numeric_limits<double>::infinity()}) {
        clock->Advance(seconds);
        EXPECT_EQ(clock->LocalNowTicks(), ticks::kMax) << seconds;
    }
    clock->AdvanceTicks(INT64_MAX);
    EXPECT_EQ(clock->LocalNowTicks(), ticks::kMax);
    for (double seconds : {-9e11, -1e300}) {
        clock->Advance(seconds);
        EXPECT_EQ(clock->LocalNowTicks(), ticks::kMin) << seconds;
    }
    clock->AdvanceTicks(INT64_MIN);
    EXPECT_EQ(clock->LocalNowTicks(), ticks::kMin);
    // NaN has no direction to clamp towards, so the clock stays put; the next step shows that it
    // still runs normally from the limit.
    clock->Advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clock->LocalNowTicks(), ticks::kMin);
    clock->Advance(60);
    EXPECT_EQ(clock->LocalNowTicks(), ticks::kMin + 60 * ticks::kPerSecond);
}

TEST(Clock, InstalledClockIsCurrentUntilRestored) {
    auto manual = std::make_shared<gf::ManualClock>(*gf::DateTime::FromCivil(2030, 6, 1));
    {
        gf::ScopedClock scoped(manual);
        EXPECT_EQ(&gf::Clock::Current(), manual.get());
        EXPECT_EQ(gf::DateTime::Format(gf::Clock::Current().LocalNowTicks()), "2030-06-01T00:00:00");
    }
    EXPECT_NE(dynamic_cast<gf::SystemClock*>(&gf::Clock::Current()), nullptr);
    // Install hands back the clock it replaces, here the system clock that came back when the
    // scope closed.
    auto previous = gf::Clock::Install(nullptr);
    EXPECT_NE(dynamic_cast<gf::SystemClock*>(previous.get()), nullptr);
}

TEST(SystemClock, AgreesWithTheCLibrary) {
    EnvOverride env;
    env.Set("TZ", "Europe/Berlin");
    gf::SystemClock clock;
    time_t before = time(nullptr);
    int64_t utc = clock.UtcNowTicks();
    time_t after = time(nullptr);
    // time() counts whole seconds, so the reading lies from before up to, but not including, after
    // + 1. With both at 100, a reading of 100.7 seconds passes.
    EXPECT_GE(utc, ticks::kUnixEpoch + static_cast<int64_t>(before) * ticks::kPerSecond);
    EXPECT_LT(utc, ticks::kUnixEpoch + static_cast<int64_t>(after + 1) * ticks::kPerSecond);

    struct Case {
        const char* utc;
        const char* local;
    };
    // Winter, summer, and both sides of the spring change (02:00 local becomes 03:00).
    const Case cases[] = {
        {"2024-01-15T12:00:00", "2024-01-15T13:00:00"},
        {"2024-07-15T12:00:00", "2024-07-15T14:00:00"},
        {"2024-03-31T00:59:59", "2024-03-31T01:59:59"},
        {"2024-03-31T01:00:00", "2024-03-31T03:00:00"},
        {"1950-06-01T00:00:00", "1950-06-01T01:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utc);
        int64_t u = *gf::DateTime::Parse(c.utc);
        int64_t l = clock.UtcToLocal(u);
        EXPECT_EQ(gf::DateTime::Format(l), c.local);
        EXPECT_EQ(clock.LocalToUtc(l), u);
        // 1234567 ticks are about 0.12 seconds, a part that time_t cannot hold and that the
        // conversion must carry across itself.
        EXPECT_EQ(clock.LocalToUtc(l + 1234567), u + 1234567);  // fractions survive
    }
    int64_t local = clock.LocalNowTicks();
    int64_t offset = local - clock.UtcNowTicks();
    // The two readings are taken at slightly different moments, hence the one-second allowance.
    // Both offsets are accepted because the test may run in winter or in summer.
    EXPECT_TRUE(std::llabs(offset - ticks::kPerHour) < ticks::kPerSecond ||
                std::llabs(offset - 2 * ticks::kPerHour) < ticks::kPerSecond)
        << offset;
}

TEST(SystemLanguage, FromLocaleNamesOverrideAndFallback) {
    struct Case {
        const char* locale;
        const char* code;
    };
    const Case cases[] = {{"ru_RU.UTF-8", "ru"}, {"en_US", "en"}, {"DE", "de"}, {"fr", "fr"}, {"pt-BR", "pt"},
                          {"C", ""},           {"POSIX", ""},     {"", ""},     {"C.UTF-8", ""}, {"fil_PH", ""}};
    // Case and the separator after the language do not matter, but a three-letter language such as
    // fil gives no code.
    for (const auto& c : cases) EXPECT_EQ(gf::LanguageFromLocale(c.locale), c.code) << c.locale;

    EnvOverride env;
    env.Set("LANGUAGE", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LC_ALL", nullptr);
    env.Set("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(gf::SystemLanguage(), "ru");
    env.Set("LANG", nullptr);
    env.Set("LC_ALL", "de_DE.UTF-8");  // SDL reads only LANG and LANGUAGE; the fallback reads LC_ALL
    EXPECT_EQ(gf::SystemLanguage(), "de");
    // The C locale names no language, so with both variables set to it the answer falls back to
    // English.
    env.Set("LC_ALL", "C");
    env.Set("LANG", "C");
    EXPECT_EQ(gf::SystemLanguage(), "en");

    gf::SetSystemLanguageOverride("ru");
    EXPECT_EQ(gf::SystemLanguage(), "ru");
    gf::SetSystemLanguageOverride("");
    EXPECT_EQ(gf::SystemLanguage(), "en");
}

}  // namespace
