#pragma once

#include "core/module.h"

namespace glintfall {

// The timer reduction: "Popups/MinusTimerTimePopup", which spends time boosters on an order's wait.
Module TimerReductionModule();

}  // namespace glintfall
