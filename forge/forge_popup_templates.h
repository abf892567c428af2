/*
 * Declares a builder for each forge popup's prefab, handed back by value, and one call that takes
 * the registry to fill.
 */
#pragma once

#include "engine/core/prefab.h"

namespace gf {
class PrefabRegistry;
}

namespace glintfall {

gf::Prefab JourneymanPopupTemplate();
gf::Prefab JourneymanInfoPopupTemplate();
gf::Prefab MarketPopupTemplate();
gf::Prefab BoxPopupTemplate();

// "Popups/JourneymanIdlePopup", "Popups/JourneymanIdleInfoPopup", "Popups/MarketPopup", "Popups/BoxPopup".
void RegisterForgePopupTemplates(gf::PrefabRegistry& registry);

}  // namespace glintfall
