/*
 * Gathers the names under which the map's progress is saved, so that the code that writes a value
 * and the code that reads it agree on the spelling. Some names are whole keys, others are prefixes
 * that With completes with a level or order number. Changing a string here cuts players off from
 * what they saved under the old one.
 */
#pragma once

#include <string>

namespace glintfall::map_keys {

// Saved state of the map, orders and town ("+ n" keys append the decimal number).
inline constexpr const char* kNextLevel = "next_level";
inline constexpr const char* kTrueLevelStars = "trueLevelStarskey";
inline constexpr const char* kLevelStars = "level_stars_";
inline constexpr const char* kOrderButton = "OrderButtonKeyxx";
inline constexpr const char* kLastOpenTime = "lastOpenTimeOrderTimer";
inline constexpr const char* kActiveOrder = "activeOrderNumberkey";
inline constexpr const char* kNextOrder = "nextOrderButtonppkeyxx";
inline constexpr const char* kRewardGiven = "orderpopuprewardgivenkey";
inline constexpr const char* kFreeSpinGiven = "playerFreeSpinskey";
inline constexpr const char* kFreeSpins = "PlayerFreeSpinsAmountKey";
inline constexpr const char* kUpgradeTown = "UpgradeTownKey";
inline constexpr const char* kTownHand = "townupgrHandButton";
inline constexpr const char* kStoryStage = "CurrentStoryStage";
inline constexpr const char* kStoryButton = "StoryButtonKey";
inline constexpr const char* kTownUpgradeTutorial = "tutorialKeytownUpgrade";
// LevelButton tests only whether this key exists, not its value.
inline constexpr const char* kMatchTutorial = "tutorialKeymatchTutorial";
inline constexpr const char* kOrderDescription = "orderDescKeyTrans";

// No separator is added: With(kLevelStars, 12) gives "level_stars_12", and With(kTrueLevelStars,
// 12) gives "trueLevelStarskey12".
inline std::string With(const char* prefix, int n) { return prefix + std::to_string(n); }

// "nextOrderButtonppkeyxx", 0 read as 1.
int NextOrder();

}  // namespace glintfall::map_keys
