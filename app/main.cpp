#include <filesystem>

#include "core/glintfall_game.h"
#include "engine/app/application.h"
#include "engine/app/demo_scene.h"
#include "engine/core/engine.h"

int main(int argc, char** argv) {
    gf::Application::Config config;
    config.title = "Glintfall";
    config.organisation = "Glintfall";
    config.defaultScene = "HomeScene";
    config.install = [](gf::Engine& engine, const gf::LaunchOptions& options, std::string&) {
        gf::RegisterDemoScene(engine);
        glintfall::InstallGlintfall(engine, std::filesystem::path(options.dataDir));
    };
    gf::Application app;
    return app.Run(argc, argv, config);
}
