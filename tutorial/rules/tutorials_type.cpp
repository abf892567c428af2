/*
 * Turns tutorial steps into names, names back into steps, and steps into preference keys, all
 * through one table indexed by the enum's value. The table must keep the enum's order, and a
 * changed name changes the key too, so progress saved under the old one is no longer found.
 */
#include "tutorial/rules/tutorials_type.h"

namespace glintfall {
namespace {

constexpr std::array<std::string_view, kTutorialsTypeCount> kNames = {
    "firstOrder",       "firstOrderPart",           "matchTutorial",
    "checkFirstOrder",  "matchSecondTutor",         "matchThirdTutor",
    "dialoguethreestars", "showBoosters",           "dialogueRestart",
    "ordederdialoguethreestars", "ordederdialoguethreestarsonorder", "townUpgrade",
    "OnForgeScene"};

}  // namespace

std::string_view TutorialsTypeName(TutorialsType type) {
    const int index = static_cast<int>(type);
    // A value outside 0 to 12 gives an empty view, and TutorialKey then returns the bare prefix.
    return index >= 0 && index < kTutorialsTypeCount ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<TutorialsType> TutorialsTypeFromName(std::string_view name) {
    for (int index = 0; index < kTutorialsTypeCount; ++index) {
        if (kNames[static_cast<std::size_t>(index)] == name) {
            return static_cast<TutorialsType>(index);
        }
    }
    return std::nullopt;
}

std::string TutorialKey(TutorialsType type) { return "tutorialKey" + std::string(TutorialsTypeName(type)); }

const std::array<TutorialsType, kTutorialsTypeCount>& AllTutorialsTypes() {
    static const std::array<TutorialsType, kTutorialsTypeCount> all = [] {
        std::array<TutorialsType, kTutorialsTypeCount> types{};
        for (int index = 0; index < kTutorialsTypeCount; ++index) {
            types[static_cast<std::size_t>(index)] = static_cast<TutorialsType>(index);
        }
        return types;
    }();
    return all;
}

}  // namespace glintfall
