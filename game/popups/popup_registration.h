#pragma once

namespace gf {
class Engine;
}

namespace glintfall {

// Registers the level, booster and lives popup templates and, unless an advertising service is
// installed already, the local one that has no fill.
void InstallPopups(gf::Engine& engine);

}  // namespace glintfall
