/*
 * Starts the game from a list of modules. Their command-line options and help lines go into the
 * application's configuration, and their install functions run in list order once the application
 * calls back with an engine. A test or tool can enter through the overload that builds the context
 * itself; both ways end in the same loop, which stops at the first refusal.
 */
#include "core/module.h"


#include "core/about_text.h"
#include "core/game_configuration.h"
#include "engine/app/application.h"
#include "engine/app/autopilot.h"
#include "engine/core/engine.h"

namespace glintfall {

bool InstallModules(const std::vector<Module>& modules, ModuleContext& ctx) {
    for (const Module& module : modules) {
        if (!module.install) continue;
        if (!module.install(ctx)) {
            // A module's own message wins; this one fills in when it returned false without
            // setting any.
            if (ctx.error.empty()) ctx.error = "module " + module.name + " failed to install";
            return false;
        }
    }
    return true;
}

bool InstallModules(gf::Engine& engine, const std::vector<Module>& modules, const std::filesystem::path& dataDir,
                    std::string* error) {
    const gf::LaunchOptions options;
    // The context refers to these two locals: message is copied out below, while a first scene
    // chosen by a module is dropped, as no application is there to open it.
    std::string firstScene;
    std::string message;
    ModuleContext ctx{engine, options, dataDir, engine.Service<gf::Autopilot>(), firstScene, message};
    const bool ok = InstallModules(modules, ctx);
    if (error) *error = message;
    return ok;
}

int RunGame(int argc, char** argv, const std::vector<Module>& modules) {
    gf::Application::Config config;
    config.title = "Glintfall";
    config.organisation = "Glintfall";
    config.version = GameVersion();
    config.appId = "io.github.glintfall.Glintfall";
    config.logFileName = "glintfall.log";
    config.assetMarker = GameConfiguration::kFileName;
    config.sortingLayers = SortingLayerNames();
    config.defaultScene = "HomeScene";
    for (const Module& module : modules) {
        config.extraOptions.insert(module.valueOptions.begin(), module.valueOptions.end());
        config.extraHelp.insert(config.extraHelp.end(), module.help.begin(), module.help.end());
    }
    // Capturing the list by reference holds because config and app both live inside this call.
    config.install = [&modules](gf::Engine& engine, const gf::LaunchOptions& options, std::string& firstScene,
                                std::string& error) {
        ModuleContext ctx{engine, options, std::filesystem::path(options.dataDir),
                          engine.Service<gf::Autopilot>(), firstScene, error};
        return InstallModules(modules, ctx);
    };
    gf::Application app;
    return app.Run(argc, argv, config);
}

}  // namespace glintfall
