#pragma once

namespace gf {
class Engine;
}

namespace glintfall {

// Registers the autopilot commands that ask where the player is and set a scene up.
void InstallGlintfall(gf::Engine& engine);

}  // namespace glintfall
