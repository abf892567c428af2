#pragma once

namespace gf {
class Engine;
}

namespace glintfall {

// Registers the shell with the engine: the home scene, the shell's popup templates and the
// autopilot commands that ask where the player is.
void InstallGlintfall(gf::Engine& engine);

}  // namespace glintfall
