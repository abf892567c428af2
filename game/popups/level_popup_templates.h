#pragma once

#include "engine/core/prefab.h"

namespace gf {
class PrefabRegistry;
}

namespace glintfall {

// The templates of the level popups, each for its resource path "Popups/<Name>".
gf::Prefab StartGamePopupTemplate();
gf::Prefab WinPopupTemplate();
gf::Prefab LosePopupTemplate();
gf::Prefab NoMovesOrTimePopupTemplate();
gf::Prefab InGameSettingsPopupTemplate();
gf::Prefab BoosterAwardPopupTemplate();
gf::Prefab AdsWarningPopupTemplate();
gf::Prefab BuyBoostersPopupTemplate();

// The goal element the level popups show: the goal's picture, the amount, and a tick or a cross.
gf::Prefab PopupGoalElementTemplate();

void RegisterLevelPopupTemplates(gf::PrefabRegistry& registry);

}  // namespace glintfall
