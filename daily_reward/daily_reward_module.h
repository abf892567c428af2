#pragma once

#include <string>

#include "core/module.h"

namespace gf {
class GameObject;
}

namespace glintfall {

// The daily reward: the template "Popups/DailyRewardPopup" and the controller that the map
// ("LevelScene") carries, added to it when it is built. Scripts get "reload-scene",
// "daily-reward-check" (the active scene checks the calendar as the map does), "daily-reward-open"
// (the box's mailbox) and "daily-reward-wait" (until the calendar's file work is done).
Module DailyRewardModule();

// The scene whose start checks the calendar.
inline constexpr const char* kDailyRewardScene = "LevelScene";

// Puts a DailyRewardController into the active scene (what the module does for the map).
gf::GameObject& AttachDailyRewardController();

}  // namespace glintfall
