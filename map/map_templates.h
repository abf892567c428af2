#pragma once

#include "engine/core/prefab.h"

namespace glintfall {

// "Popups/ShowOrderPopup", "Popups/TownUpgradePopup" and "Popups/StoryPopup".
gf::Prefab ShowOrderPopupTemplate();
gf::Prefab TownUpgradePopupTemplate();
gf::Prefab StoryPopupTemplate();

// Registers the three with the current resources.
void RegisterMapPopupTemplates();

}  // namespace glintfall
