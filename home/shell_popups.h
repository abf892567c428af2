#pragma once

#include "engine/resources/prefab_registry.h"

namespace glintfall {

// Registers the templates of the shell's own popups: "Popups/AlertPopup", "Popups/ExitGamePopup",
// "Popups/LoadingPopup" and "Popups/QuitGamePopup".
void RegisterShellPopups(gf::PrefabRegistry& registry);

}  // namespace glintfall
