#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace glintfall {

// The tutorial steps; each is stored under its own key, by name.
enum class TutorialsType {
    firstOrder = 0,
    firstOrderPart = 1,
    matchTutorial = 2,
    checkFirstOrder = 3,
    matchSecondTutor = 4,
    matchThirdTutor = 5,
    dialoguethreestars = 6,
    showBoosters = 7,
    dialogueRestart = 8,
    ordederdialoguethreestars = 9,
    ordederdialoguethreestarsonorder = 10,
    townUpgrade = 11,
    OnForgeScene = 12,
};

inline constexpr int kTutorialsTypeCount = 13;

namespace tutorial_keys {
// Present: the board takes any tap; absent: only blocks of the tutorial block's type.
inline constexpr const char* kBlocksFree = "tutorialBlockBlockskeyxx";
// Present: the level's countdown runs.
inline constexpr const char* kTimerRuns = "tutorialBlockTimerkeyx";
// What a step's key holds once the step is done, begun (level 3) or skipped.
inline constexpr int kDone = 1;
inline constexpr int kThirdLevelBegun = 5;
inline constexpr int kSkipped = 15;
}  // namespace tutorial_keys

std::string_view TutorialsTypeName(TutorialsType type);
std::optional<TutorialsType> TutorialsTypeFromName(std::string_view name);
// "tutorialKey" followed by the step's name, e.g. "tutorialKeymatchTutorial".
std::string TutorialKey(TutorialsType type);
// Every step, in value order.
const std::array<TutorialsType, kTutorialsTypeCount>& AllTutorialsTypes();

}  // namespace glintfall
