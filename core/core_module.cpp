#include "core/core_module.h"

#include <SDL.h>

#include "core/glintfall_game.h"
#include "engine/app/autopilot.h"
#include "engine/app/demo_scene.h"
#include "engine/app/launch_options.h"
#include "engine/input/game_controllers.h"
#include "engine/resources/asset_locator.h"
#include "engine/ui/focus_navigator.h"

namespace glintfall {

Module CoreModule() {
    Module module;
    module.name = "core";
    module.install = [](ModuleContext& ctx) {
        // Without the shipped files there is no font to say anything with: say it before a window
        // shows nothing at all.
        if (!gf::AssetLocator::ReadText("Trans")) {
            ctx.error = "The assets folder " + gf::AssetLocator::Root().string() +
                        " holds no game files (the translations file Trans.txt is missing); reinstall the game "
                        "or give --assets the game's assets folder";
            if (!ctx.options.headless)
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Glintfall cannot start", ctx.error.c_str(), nullptr);
            return false;
        }
        gf::RegisterDemoScene(ctx.engine, "Glintfall engine demo");
        InstallGlintfall(ctx.engine);
        // Menus and popups answer to the keyboard and controllers.
        ctx.engine.AddService(std::make_unique<gf::FocusNavigator>(), gf::FrameOrder::Focus);
        if (ctx.autopilot) {
            gf::GameControllers::RegisterAutopilotCommands(*ctx.autopilot);
            gf::FocusNavigator::RegisterAutopilotCommands(*ctx.autopilot);
        }
        return true;
    };
    return module;
}

}  // namespace glintfall
