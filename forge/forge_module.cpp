/*
 * Hooks the forge into the game: the install callback registers a scene builder under the scene's
 * name and popup templates under their path strings, which other code can then look up.
 */
#include "forge/forge_module.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/resources/prefab_registry.h"
#include "forge/box.h"
#include "forge/journeyman.h"
#include "forge/journeyman_popup.h"
#include "forge/market_popup.h"
#include "forge/idle_zone_scene.h"

namespace glintfall {

Module ForgeModule() {
    Module module;
    module.name = "forge";
    module.install = [](ModuleContext& ctx) {
        // The scene argument goes unused because BuildForgeScene creates its controller through
        // gf::TheWorld(), so the builder relies on the world that is current when it runs.
        ctx.engine.world().RegisterScene(IdleZoneScene::kSceneName, [](gf::Scene&) { BuildForgeScene(); });
        gf::Resources* resources = &ctx.engine.GetOrAdd<gf::Resources>();
        gf::PrefabRegistry& prefabs = resources->Prefabs();
        prefabs.Register(Journeyman::kPopupPath, JourneymanPopup::Template());
        prefabs.Register(JourneymanInfoPopup::kPath, JourneymanInfoPopup::Template());
        prefabs.Register(MarketPopup::kPath, MarketPopup::Template());
        prefabs.Register(Box::kPath, BoxPopup::Template());
        return true;
    };
    return module;
}

}  // namespace glintfall
