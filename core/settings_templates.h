#pragma once

#include "engine/resources/prefab_registry.h"

namespace glintfall {

// "Popups/SettingsPopup" and its reset confirmation "Popups/ResetProgressPopup".
void RegisterSettingsPopups(gf::PrefabRegistry& registry);

}  // namespace glintfall
