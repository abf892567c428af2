/*
 * Describes the core module as a name and an install function. Nothing is registered until that
 * function is called with a context, which supplies the engine and, optionally, an autopilot.
 */
#include "core/core_module.h"

#include "core/glintfall_game.h"
#include "engine/app/autopilot.h"
#include "engine/app/demo_scene.h"
#include "engine/input/game_controllers.h"
#include "engine/ui/focus_navigator.h"

namespace glintfall {

Module CoreModule() {
    Module module;
    module.name = "core";
    module.install = [](ModuleContext& ctx) {
        gf::RegisterDemoScene(ctx.engine, "Glintfall engine demo");
        InstallGlintfall(ctx.engine);
        // Menus and popups answer to the keyboard and controllers.
        ctx.engine.AddService(std::make_unique<gf::FocusNavigator>(), 150);
        // The autopilot pointer may be null; the commands are then left out and installation still
        // succeeds.
        if (ctx.autopilot) {
            gf::GameControllers::RegisterAutopilotCommands(*ctx.autopilot);
            gf::FocusNavigator::RegisterAutopilotCommands(*ctx.autopilot);
        }
        return true;
    };
    return module;
}

}  // namespace glintfall
