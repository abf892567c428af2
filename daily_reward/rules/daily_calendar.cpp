/*
 * Holds the calendar's rules without touching storage or the clock: the record and its JSON form,
 * the date check and the step to a later day. CheckOnSceneStart compares dates first, and its
 * ReadCalendar answer is the case for which StepOnLaterDay exists. That step edits the record in
 * memory, and its result tells the caller what to do with it.
 */
#include "daily_reward/rules/daily_calendar.h"

#include <nlohmann/json.hpp>

#include "engine/time/date_time.h"

namespace glintfall {

// A negative total gives an empty list; cast straight to size_t it would ask for an enormous one.
DailyRewardDataModel::DailyRewardDataModel(int daysInTotal_, int day_)
    : daysInTotal(daysInTotal_), rewardReceived(static_cast<size_t>(daysInTotal_ > 0 ? daysInTotal_ : 0), false),
      day(day_) {}

// A day outside the list counts as not collected.
bool DailyRewardDataModel::CurrentCollected() const {
    return day >= 0 && static_cast<size_t>(day) < rewardReceived.size() && rewardReceived[static_cast<size_t>(day)];
}

std::string DailyRewardDataModel::ToJson() const {
    nlohmann::json j;
    j["DaysInTotal"] = daysInTotal;
    j["RewardReceived"] = rewardReceived;
    j["Day"] = day;
    return j.dump();
}

std::optional<DailyRewardDataModel> DailyRewardDataModel::FromJson(const std::string& text) {
    // With exceptions off, broken text parses to a discarded value, which fails the object test
    // below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto days = j.find("DaysInTotal");
    auto received = j.find("RewardReceived");
    auto current = j.find("Day");
    if (days == j.end() || !days->is_number_integer() || current == j.end() || !current->is_number_integer() ||
        received == j.end() || !received->is_array())
        return std::nullopt;
    const long long total = days->get<long long>();
    const long long day = current->get<long long>();
    // A calendar is a handful of cells; anything huge is damage, not a calendar.
    if (total < 1 || total > 366 || day < 0 || day >= total) return std::nullopt;
    DailyRewardDataModel data(static_cast<int>(total), static_cast<int>(day));
    // With a total of 7 and five entries, the last two cells stay uncollected. Entries beyond the
    // total are not even checked for type.
    for (size_t i = 0; i < received->size() && i < data.rewardReceived.size(); ++i) {
        const nlohmann::json& cell = (*received)[i];
        if (!cell.is_boolean()) return std::nullopt;
        data.rewardReceived[i] = cell.get<bool>();
    }
    return data;
}

CalendarDay CalendarDay::FromLocalTicks(long long localTicks) {
    const gf::CivilDateTime civil = gf::DateTime::ToCivil(localTicks);
    return CalendarDay{civil.year, gf::DateTime::DayOfYear(localTicks)};
}

DailyCheck CheckOnSceneStart(bool firstRun, CalendarDay lastCollected, CalendarDay today) {
    if (firstRun) return DailyCheck::FirstRun;
    if (lastCollected.dayOfYear == -1) return DailyCheck::OpenPopup;
    // Only equality can be tested here, since day 3 may well follow day 360 across a new year.
    if (lastCollected.year <= 0) {
        return lastCollected.dayOfYear == today.dayOfYear ? DailyCheck::AlreadyCollected : DailyCheck::ReadCalendar;
    }
    // The year decides first: day 1 of 2025 is later than day 366 of 2024, though its number is
    // smaller.
    const bool later = today.year > lastCollected.year ||
                       (today.year == lastCollected.year && today.dayOfYear > lastCollected.dayOfYear);
    return later ? DailyCheck::ReadCalendar : DailyCheck::AlreadyCollected;
}

// Collecting day 6 of 7 moves the day to 7, which FromJson would refuse, so a record that returns
// StartNewCalendar must not be saved.
CalendarStep StepOnLaterDay(DailyRewardDataModel& data) {
    if (!data.CurrentCollected()) return CalendarStep::OpenSameCell;
    data.day += 1;
    return data.day < data.daysInTotal ? CalendarStep::AdvanceAndOpen : CalendarStep::StartNewCalendar;
}

}  // namespace glintfall
