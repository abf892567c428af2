/*
 * Declares the functions that build two popup prefabs and one that takes a PrefabRegistry for
 * their registration.
 */
#pragma once

#include "engine/core/prefab.h"

namespace gf {
class PrefabRegistry;
}

namespace glintfall {

// "Popups/GDPCPopup" and "Popups/RatingRequestPopup".
gf::Prefab GDPCPopupTemplate();
gf::Prefab RatingRequestPopupTemplate();
void RegisterServicesPopupTemplates(gf::PrefabRegistry& registry);

}  // namespace glintfall
