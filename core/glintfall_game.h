#pragma once

#include <filesystem>

namespace gf {
class Engine;
}

namespace glintfall {

// Registers the game with the engine: its scenes, popup templates, the analytics provider and the
// autopilot commands. The analytics file goes to `dataDirectory`, or to the save-file store's
// directory when none is given.
void InstallGlintfall(gf::Engine& engine, const std::filesystem::path& dataDirectory = {});

}  // namespace glintfall
