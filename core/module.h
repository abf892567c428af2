#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace gf {
class Autopilot;
class Engine;
struct LaunchOptions;
}  // namespace gf

namespace glintfall {

// What a module's Install may touch: the engine (scenes, services, resources), the parsed command
// line, the data folder, the autopilot (null when no script runs) and the first scene to open.
struct ModuleContext {
    gf::Engine& engine;
    const gf::LaunchOptions& options;
    std::filesystem::path dataDir;
    gf::Autopilot* autopilot = nullptr;
    std::string& firstScene;
    std::string& error;  // set when Install returns false
};

// One folder of the game. Install registers the folder's scenes, popup templates, services and
// autopilot commands; it returns false (with ctx.error set) to stop the start with exit code 2.
struct Module {
    std::string name;
    std::vector<std::string> valueOptions;  // command-line options that take a value, e.g. "--level"
    std::vector<std::string> help;          // their lines for --help
    std::function<bool(ModuleContext&)> install;
};

// The sprite sorting layers of the game, bottom first.
inline const std::vector<std::string>& SortingLayerNames() {
    static const std::vector<std::string> names{"Default", "Background", "Game", "Effects", "UI"};
    return names;
}

// Runs the game with the modules in the order given (a module may rely on those before it).
int RunGame(int argc, char** argv, const std::vector<Module>& modules);

// Installs modules into an engine that a test made; same order rules as RunGame.
bool InstallModules(const std::vector<Module>& modules, ModuleContext& ctx);
// The same for a test or a tool with no command line: default options, no autopilot unless the
// engine has one. False with `error` set when a module refuses.
bool InstallModules(gf::Engine& engine, const std::vector<Module>& modules, const std::filesystem::path& dataDir = {},
                    std::string* error = nullptr);

}  // namespace glintfall
