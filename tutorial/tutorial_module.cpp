/*
 * Plugs the tutorials into the game when the module is installed. It hands the board a factory for
 * its tutorial hooks, makes sure a story dialog prefab exists, and listens for built scenes to add
 * the forge and map tutorials. The board tutorial is thus created on request, the other two by
 * scene name.
 */
#include "tutorial/tutorial_module.h"

#include <memory>

#include "core/level_map.h"
#include "core/story_dialog.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "core/tutorial_hooks.h"
#include "tutorial/forge_tutorial_singleton.h"
#include "tutorial/map_tutorials.h"
#include "tutorial/tutorial_autopilot.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_story_popup.h"

namespace glintfall {

Module TutorialModule() {
    Module module;
    module.name = "tutorial";
    module.install = [](ModuleContext& ctx) {
        TutorialHooks::InstallFactory(
            [](ITutorialBoard& board) -> TutorialHooks* { return &TutorialController::Attach(board); });
        gf::Resources* resources = &ctx.engine.GetOrAdd<gf::Resources>();
        // The level map brings the full story dialog; without it the tutorials still need one.
        if (!resources->Prefabs().Has(IStoryDialog::kPath)) {
            resources->Prefabs().Register(IStoryDialog::kPath, TutorialStoryPopup::Template());
        }
        ctx.engine.world().onSceneBuilt.AddListener([](const std::string& name, gf::Scene&) {
            if (name == "ForgeScene") {
                gf::TheWorld().CreateObject("ForgeTutorial").AddComponent<ForgeTutorialSingleton>();
            } else if (name == ILevelMap::kSceneName) {
                // The map's controller is a root named after the scene: no walk over the whole map.
                gf::GameObject* root = gf::TheWorld().FindAny(ILevelMap::kSceneName);
                ILevelMap* map = root ? root->GetComponent<ILevelMap>() : nullptr;
                // The full search runs only if the named root is absent or carries no ILevelMap.
                if (!map) map = gf::TheWorld().FindObjectOfType<ILevelMap>(true);
                if (map) AttachMapTutorials(*map);
            }
        });
        if (ctx.autopilot) RegisterTutorialAutopilot(*ctx.autopilot);
        return true;
    };
    return module;
}

}  // namespace glintfall
