#pragma once

#include <memory>
#include <optional>

#include "daily_reward/rules/daily_calendar.h"
#include "engine/core/routine.h"
#include "engine/storage/save_file_store.h"

namespace glintfall {

// The calendar's keys and file, shared by the controller and the popup.
namespace daily_reward {

inline constexpr const char* kFileName = "DailyRewardData.json";
inline constexpr const char* kFirstTimeKey = "firstTime";
inline constexpr const char* kDayOfYearKey = "DayOfYear";
// The year of "DayOfYear": without it a day of one year would stand for the same day of the next.
inline constexpr const char* kYearKey = "DayOfYearYear";
// The cell whose coins were paid last. Written in the frame that pays, before the record is
// saved, so a record that missed its collected mark is put right on the next load.
inline constexpr const char* kPaidCellKey = "DailyRewardPaidCell";
inline constexpr const char* kPopupPath = "Popups/DailyRewardPopup";

gf::SaveFileStore* Store();
CalendarDay Today();
CalendarDay LastCollected();

// Marks the current cell collected when its coins were paid but the mark never reached the file.
// True when it changed the record.
bool RepairPaidCell(DailyRewardDataModel& data);

}  // namespace daily_reward
}  // namespace glintfall
