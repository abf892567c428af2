#pragma once

#include <string>

namespace gf {
class GameObject;
class Text;
}  // namespace gf

namespace glintfall {

class BaseScene;

namespace popups {

// Shows the translation of `key` on a text: through its localised label when it has one (so a change
// of language follows), else once.
void SetLabelKey(gf::Text* text, const std::string& key);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
long long RoundHalfEven(double value);

// Whether a popup template is registered at `path`. Flows that close one popup to open another ask
// first, so a missing template never leaves the player with neither.
bool TemplateExists(const std::string& path);

// Moves `object` under the object named `parentName` as its last child, keeping where it is on
// screen. False when either is missing.
bool MoveUnder(const std::string& objectName, const std::string& parentName);
// The same, but drawn just below the sibling named `belowName` when there is one (last otherwise).
bool MoveUnder(const std::string& objectName, const std::string& parentName, const std::string& belowName);

// The level map, or the home scene in a build that has no map.
std::string MapSceneName();

inline constexpr const char* kCoinShopPath = "Popups/BuyCoinsPopup";

}  // namespace popups
}  // namespace glintfall
