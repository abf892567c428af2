/*
 * Gives the controller and the popup their save-file store and calendar dates, and repairs a
 * record in memory only, leaving the save to the caller.
 */
#include "daily_reward/daily_reward_store.h"

#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/time/clock.h"
#include "engine/time/timer_clock.h"

namespace glintfall::daily_reward {

gf::SaveFileStore* Store() {
    gf::Engine* engine = gf::Engine::Instance();
    return engine ? engine->Service<gf::SaveFileStore>() : nullptr;
}

CalendarDay Today() { return CalendarDay::FromLocalTicks(gf::TimerClock::LocalNow()); }

CalendarDay LastCollected() {
    gf::Preferences& prefs = Prefs();
    return CalendarDay{prefs.HasKey(kYearKey) ? prefs.GetInt(kYearKey, 0) : 0, prefs.GetInt(kDayOfYearKey, -1)};
}

bool RepairPaidCell(DailyRewardDataModel& data) {
    gf::Preferences& prefs = Prefs();
    // With key 2 and current day 2 the missing mark is set; once the record has moved on to day 3,
    // the key no longer matches and nothing changes.
    if (!prefs.HasKey(kPaidCellKey) || prefs.GetInt(kPaidCellKey, -1) != data.day) return false;
    if (data.day < 0 || static_cast<size_t>(data.day) >= data.rewardReceived.size()) return false;
    if (data.rewardReceived[static_cast<size_t>(data.day)]) return false;
    data.rewardReceived[static_cast<size_t>(data.day)] = true;
    return true;
}

}  // namespace glintfall::daily_reward
