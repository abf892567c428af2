#include "game/popups/popup_registration.h"

#include <memory>

#include "economy/economy_templates.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "game/popups/level_popup_templates.h"
#include "services/ad_service.h"
#include "services/no_fill_ad_service.h"

namespace glintfall {

void InstallPopups(gf::Engine& engine) {
    if (gf::Resources* resources = gf::Resources::Current()) {
        RegisterLevelPopupTemplates(resources->Prefabs());
        RegisterEconomyPopupTemplates(resources->Prefabs());
    }
    if (!engine.Service<IAdService>()) engine.AddService<IAdService>(std::make_unique<NoFillAdService>());
}

}  // namespace glintfall
