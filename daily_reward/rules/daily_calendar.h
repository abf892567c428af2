#pragma once

#include <optional>
#include <string>
#include <vector>

namespace glintfall {

// The calendar's record, the content of "DailyRewardData.json": how many cells, which were
// collected, and the current cell.
struct DailyRewardDataModel {
    int daysInTotal = 0;
    std::vector<bool> rewardReceived;
    int day = 0;

    DailyRewardDataModel() = default;
    DailyRewardDataModel(int daysInTotal, int day);

    bool CurrentCollected() const;

    std::string ToJson() const;
    // Nullopt for text that is not such a record. A list of another length than DaysInTotal is
    // made to fit (missing cells not collected); a day outside the calendar is refused.
    static std::optional<DailyRewardDataModel> FromJson(const std::string& text);
};

// A local calendar date as the daily reward compares them.
struct CalendarDay {
    int year = 0;       // 0: not known (stores written before the year was kept)
    int dayOfYear = 0;  // 1..366

    static CalendarDay FromLocalTicks(long long localTicks);
};

// What the controller does when its scene starts.
enum class DailyCheck {
    FirstRun,         // mark the first run, show nothing
    OpenPopup,        // nothing collected yet: open the calendar
    AlreadyCollected, // today's reward is taken (or the clock stands before the last collection)
    ReadCalendar,     // a later day: look at the record
};

// `lastCollected` is the stored day of the last collection (dayOfYear -1 when none).
// A clock set back to a day before the last collection counts as the same day: it never reopens a
// collected cell. Without a stored year only the day of the year is compared.
DailyCheck CheckOnSceneStart(bool firstRun, CalendarDay lastCollected, CalendarDay today);

// What a later day does to the record.
enum class CalendarStep {
    OpenSameCell,      // the current cell is still waiting
    AdvanceAndOpen,    // save the record with the next cell current, then open
    StartNewCalendar,  // the last cell was collected: delete the record, then open a new one
};
CalendarStep StepOnLaterDay(DailyRewardDataModel& data);

}  // namespace glintfall
