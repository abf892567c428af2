#include "engine/app/application.h"
#include "engine/app/demo_scene.h"

int main(int argc, char** argv) {
    gf::Application::Config config;
    config.title = "Glintfall";
    config.organisation = "Glintfall";
    config.defaultScene = "Demo";
    config.install = [](gf::Engine& engine, const gf::LaunchOptions&, std::string&) { gf::RegisterDemoScene(engine); };
    gf::Application app;
    return app.Run(argc, argv, config);
}
