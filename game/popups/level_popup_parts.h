#pragma once

#include <initializer_list>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/ui/text.h"

namespace glintfall {

class AnimatedButton;
class SceneTransition;

// Pieces several level popups share; each popup's own template sits beside its class.
namespace level_popup_parts {

// The coin picture is drawn in greys so a burst can take any metal; coins are gold.
inline constexpr gf::Color kCoinGold = gf::Color::Hex(0xffc23a);

// A row that lays goal elements out side by side around its centre.
gf::GameObject& AddGoalRow(gf::GameObject& parent, gf::Vec2 position, gf::Vec2 size);
// "Level" on the title band followed by the number; returns the number's text.
gf::Text& AddLevelTitle(gf::GameObject& root, gf::Text& title, gf::Vec2 frameSize);
// "Level 12" under the title band of the end popups.
gf::Text& AddLevelLine(gf::GameObject& root, gf::Vec2 position);
// A speech bubble of the tutorial; `text` receives its text.
gf::GameObject& AddBubble(gf::GameObject& parent, gf::Vec2 position, gf::Vec2 size, gf::Text*& text);
// The buttons of one row show their labels at one size.
void SameSizeLabels(gf::GameObject& root, std::initializer_list<AnimatedButton*> buttons);
SceneTransition& AddTransition(gf::GameObject& object, const std::string& scene);

}  // namespace level_popup_parts

// The goal element the level popups show: the goal's picture, the amount, and a tick or a cross.
gf::Prefab PopupGoalElementTemplate();

}  // namespace glintfall
