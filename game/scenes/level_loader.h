#pragma once

namespace glintfall {

class GameConfiguration;
class Level;

// Reads the game's configuration and the level the map chose (opened straight from the command line,
// the highest unlocked one) from the assets. False, logged, when either cannot be read.
bool LoadLevelToPlay(Level& level, GameConfiguration& config);

}  // namespace glintfall
