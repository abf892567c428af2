#include <filesystem>
#include <string>

#include "core/glintfall_game.h"
#include "engine/app/application.h"
#include "engine/app/autopilot.h"
#include "engine/app/demo_scene.h"
#include "engine/core/engine.h"
#include "game/scenes/board_autopilot.h"
#include "game/scenes/board_scene.h"

int main(int argc, char** argv) {
    gf::Application::Config config;
    config.title = "Glintfall";
    config.organisation = "Glintfall";
    config.defaultScene = "HomeScene";
    config.extraOptions = {glintfall::kLevelOption};
    config.extraHelp = {glintfall::kLevelOptionHelp};
    config.install = [](gf::Engine& engine, const gf::LaunchOptions& options, std::string& firstScene,
                        std::string& error) {
        gf::RegisterDemoScene(engine);
        glintfall::RegisterBoardScene(engine);
        glintfall::InstallGlintfall(engine, std::filesystem::path(options.dataDir));
        if (gf::Autopilot* autopilot = engine.Service<gf::Autopilot>()) glintfall::RegisterBoardAutopilot(*autopilot);
        return glintfall::ApplyBoardLaunchOptions(engine, options, firstScene, &error);
    };
    gf::Application app;
    return app.Run(argc, argv, config);
}
