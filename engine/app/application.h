#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/launch_options.h"

namespace gf {

class Engine;

// Owns the process: reads the command line, opens the window (or runs headless), installs the engine
// services, lets the game register its scenes, and runs the frame loop until the game quits. Every
// way out (a bad option, a window that cannot open, a refused install, the end of the run) goes
// through the same shutdown, so the stores are saved and SDL is stopped.
class Application {
public:
    // What the game tells the engine about itself.
    struct Config {
        std::string title = "Application";         // window title; with organisation, the data folder
        std::string organisation = "Application";
        std::string version;  // printed by --version
        std::string appId;    // the desktop entry's id: window managers match the window to it
        std::string logFileName = "application.log";
        // A file or folder only the game's assets folder has, so the right folder is found.
        std::string assetMarker;
        std::vector<std::string> sortingLayers;  // bottom first; empty keeps the engine's one layer
        int logicalWidth = 720;
        int logicalHeight = 1280;
        std::string defaultScene;
        std::set<std::string> extraOptions;   // game options that take a value, e.g. "--level"
        std::vector<std::string> extraHelp;   // their lines for --help
        // Registers scenes, templates and autopilot commands; may change the first scene. False (with
        // a message in `error`) stops the start with exit code 2.
        std::function<bool(Engine&, const LaunchOptions&, std::string& firstScene, std::string& error)> install;
    };

    int Run(int argc, char** argv, const Config& config);

private:
    class Session;
};

}  // namespace gf
