/*
 * Packs the home side of the program into one module whose install step registers the home scene's
 * builder and the popup templates, then asks for a settings gear on two scenes built elsewhere.
 */
#include "home/home_module.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "home/home_scene.h"
#include "home/settings_button.h"
#include "home/settings_popup.h"
#include "home/shell_popups.h"

namespace glintfall {

Module HomeModule() {
    Module module;
    module.name = "home";
    module.install = [](ModuleContext& ctx) {
        gf::Engine& engine = ctx.engine;
        // This stores the builder for later; no home object is created during install.
        engine.world().RegisterScene(HomeScene::kSceneName, [](gf::Scene&) { BuildHomeScene(); });
        gf::Resources* resources = &engine.GetOrAdd<gf::Resources>();
        RegisterShellPopups(resources->Prefabs());
        resources->Prefabs().Register(SettingsPopup::kPath, SettingsPopup::Template());
        resources->Prefabs().Register(SettingsPopup::kConfirmPath, ResetProgressPopup::Template());
        // The map and the forge come from other modules; their gear goes on when they are built.
        AttachSettingsButtonTo("LevelScene");
        AttachSettingsButtonTo("ForgeScene");
        return true;
    };
    return module;
}

}  // namespace glintfall
