/*
 * Puts the level and economy popup templates into the prefab collection of the current resources;
 * without current resources it registers nothing and reports nothing.
 */
#include "game/popups/popup_registration.h"

#include <memory>

#include "economy/economy_templates.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "game/popups/level_popup_templates.h"

namespace glintfall {

void InstallPopups(gf::Engine&) {
    if (gf::Resources* resources = gf::Resources::Current()) {
        RegisterLevelPopupTemplates(resources->Prefabs());
        RegisterEconomyPopupTemplates(resources->Prefabs());
    }
}

}  // namespace glintfall
