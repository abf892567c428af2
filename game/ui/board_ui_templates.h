#pragma once

#include <array>

#include "engine/core/prefab.h"

namespace gf {
class GameObject;
}

namespace glintfall {

class BoosterButtonView;
class GameUi;

// The board screen's interface, in canvas units of the 720x1280 reference screen.
namespace board_ui {

// Height of the top bar and of the booster bar; the board is fitted between them.
inline constexpr float kTopBarHeight = 188.0f;
inline constexpr float kBottomBarHeight = 168.0f;

// One goal: the goal picture with the amount left under it, a tick when met. `large` for popups.
gf::Prefab GoalElementTemplate(bool large);
gf::Prefab ScoreTextTemplate();

// The top bar under `canvas`: limit, score with its star bar, goals.
GameUi& BuildTopBar(gf::GameObject& canvas);
// The four in-level booster buttons along the bottom, in BoosterType order.
std::array<BoosterButtonView*, 4> BuildBoosterBar(gf::GameObject& canvas);
// The settings button in the bottom corner; named "SettingsButton" (the settings popup moves it).
gf::GameObject& BuildSettingsButton(gf::GameObject& canvas);
// The overlay shown while a booster is placed: it darkens the bars, never the board.
gf::GameObject& BuildBoosterOverlay(gf::GameObject& canvas);

}  // namespace board_ui
}  // namespace glintfall
