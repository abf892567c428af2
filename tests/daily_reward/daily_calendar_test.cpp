/*
 * Checks the calendar's rules as plain functions on values, with no scene, popup or store.
 * CheckOnSceneStart compares the last collected day with today and decides whether the record must
 * be read at all; StepOnLaterDay then takes that record and decides which cell opens. The
 * remaining tests cover the record's JSON form and the conversion of local dates into the year and
 * day pairs being compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily_reward/rules/daily_calendar.h"
#include "engine/time/date_time.h"

namespace glintfall {
namespace {

TEST(DailyCalendar, TheSceneStartLooksAtTheRecordOnlyOnALaterDay) {
    struct Case {
        const char* name;
        bool firstRun;
        CalendarDay last;
        CalendarDay today;
        DailyCheck expected;
    };
    // Days compare by year first: {2026, 365} to {2027, 1} is a step forward although 1 is below
    // 365, and {2025, 200} lies behind {2026, 10}. A last day of {0, -1} stands for nothing
    // collected, while year 0 with a real day comes from a store that kept no year, so there only
    // the day number is compared.
    const std::vector<Case> cases{
        {"first run shows nothing", true, {0, -1}, {2026, 10}, DailyCheck::FirstRun},
        {"first run wins over a stored day", true, {2026, 9}, {2026, 10}, DailyCheck::FirstRun},
        {"nothing collected yet", false, {0, -1}, {2026, 10}, DailyCheck::OpenPopup},
        {"collected today", false, {2026, 10}, {2026, 10}, DailyCheck::AlreadyCollected},
        {"the next day", false, {2026, 10}, {2026, 11}, DailyCheck::ReadCalendar},
        {"days later", false, {2026, 10}, {2026, 40}, DailyCheck::ReadCalendar},
        {"the same day of the next year", false, {2026, 100}, {2027, 100}, DailyCheck::ReadCalendar},
        {"new year's day after new year's eve", false, {2026, 365}, {2027, 1}, DailyCheck::ReadCalendar},
        {"clock set back a day", false, {2026, 10}, {2026, 9}, DailyCheck::AlreadyCollected},
        {"clock set back a year", false, {2026, 10}, {2025, 200}, DailyCheck::AlreadyCollected},
        {"older store, same day", false, {0, 100}, {2027, 100}, DailyCheck::AlreadyCollected},
        {"older store, another day", false, {0, 100}, {2027, 101}, DailyCheck::ReadCalendar},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckOnSceneStart(c.firstRun, c.last, c.today), c.expected) << c.name;
}

// StepOnLaterDay changes the model it is given: data.day moves only when the current cell was
// collected, however many days went by. After the last of seven cells it becomes 6 + 1 = 7, one
// past the end, so the caller must start a new calendar before using it as an index.
TEST(DailyCalendar, ALaterDayMovesOnOnlyFromACollectedCell) {
    struct Case {
        const char* name;
        int day;
        bool collected;
        CalendarStep expected;
        int dayAfter;
    };
    const std::vector<Case> cases{
        {"waiting cell stays", 2, false, CalendarStep::OpenSameCell, 2},
        {"collected cell moves on by one", 2, true, CalendarStep::AdvanceAndOpen, 3},
        {"first cell collected", 0, true, CalendarStep::AdvanceAndOpen, 1},
        {"last cell collected ends the calendar", 6, true, CalendarStep::StartNewCalendar, 7},
        {"last cell waiting", 6, false, CalendarStep::OpenSameCell, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyRewardDataModel data(7, c.day);
        // Only the current cell is marked and the earlier ones stay false, so the expected step
        // depends on that cell alone.
        data.rewardReceived[static_cast<size_t>(c.day)] = c.collected;
        EXPECT_EQ(StepOnLaterDay(data), c.expected);
        EXPECT_EQ(data.day, c.dayAfter);
    }
}

TEST(DailyCalendar, TheRecordReadsBackWhatItWroteAndRefusesDamage) {
    DailyRewardDataModel data(7, 3);
    data.rewardReceived[0] = data.rewardReceived[1] = data.rewardReceived[2] = true;
    auto back = DailyRewardDataModel::FromJson(data.ToJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->daysInTotal, 7);
    EXPECT_EQ(back->day, 3);
    EXPECT_EQ(back->rewardReceived, data.rewardReceived);

    // A shorter list is made to fit rather than read past its end.
    auto fitted = DailyRewardDataModel::FromJson(R"({"DaysInTotal": 5, "RewardReceived": [true], "Day": 1})");
    ASSERT_TRUE(fitted.has_value());
    EXPECT_EQ(fitted->rewardReceived, (std::vector<bool>{true, false, false, false, false}));

    // Damaged records give no model instead of a repaired one. Valid days for 7 cells are 0 to 6,
    // so 7 and -1 are both refused. A short list alone would have been padded, as above, so the
    // entries with [] fail on their day or total. The huge total must be turned down before a list
    // of that size is made, and numbers do not pass for booleans nor text for numbers.
    for (const char* text : {"", "not json", "[]", R"({"DaysInTotal": 7, "Day": 0})",
                             R"({"DaysInTotal": 7, "RewardReceived": [], "Day": 7})",
                             R"({"DaysInTotal": 7, "RewardReceived": [], "Day": -1})",
                             R"({"DaysInTotal": 0, "RewardReceived": [], "Day": 0})",
                             R"({"DaysInTotal": 2000000000, "RewardReceived": [], "Day": 0})",
                             R"({"DaysInTotal": 7, "RewardReceived": [1, 0], "Day": 0})",
                             R"({"DaysInTotal": "7", "RewardReceived": [], "Day": 0})"})
        EXPECT_FALSE(DailyRewardDataModel::FromJson(text).has_value()) << text;
}

TEST(DailyCalendar, CalendarDaysComeFromTheLocalDate) {
    // 2028 is a leap year, so its last day is number 366, even in the last second before midnight.
    // The count starts again at 1, not 0, on the first of January.
    const auto leapEve = gf::DateTime::FromCivil(2028, 12, 31, 23, 59, 59);
    ASSERT_TRUE(leapEve);
    EXPECT_EQ(CalendarDay::FromLocalTicks(*leapEve).year, 2028);
    EXPECT_EQ(CalendarDay::FromLocalTicks(*leapEve).dayOfYear, 366);
    const auto next = gf::DateTime::FromCivil(2029, 1, 1);
    EXPECT_EQ(CalendarDay::FromLocalTicks(*next).dayOfYear, 1);
}

}  // namespace
}  // namespace glintfall
