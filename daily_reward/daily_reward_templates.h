#pragma once

#include <vector>

#include "engine/core/prefab.h"

namespace glintfall {

// The coins of each day of a new calendar: a week that rises to a big last day.
const std::vector<int>& DailyRewardCoins();

// "Popups/DailyRewardPopup": the week's cells, the collect button and a close button.
gf::Prefab DailyRewardPopupTemplate();

}  // namespace glintfall
