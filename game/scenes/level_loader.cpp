/*
 * Settles which level number to play, then reads the configuration and that level's JSON through
 * one reader. The configuration goes first, so without it no level is read.
 */
#include "game/scenes/level_loader.h"

#include <string>
#include <utility>

#include "core/file_utils.h"
#include "core/game_configuration_json.h"
#include "core/glintfall_manager.h"
#include "core/level_to_play.h"
#include "engine/util/log.h"
#include "game/common/level.h"
#include "game/common/level_json.h"

namespace glintfall {

bool LoadLevelToPlay(Level& level, GameConfiguration& config) {
    GlintfallManager* manager = GlintfallManager::instance.Get();
    int levelNumber = manager != nullptr ? manager->lastSelectedLevel : 0;
    if (levelNumber <= 0) {
        // Opened without a level chosen (straight from the command line): the highest unlocked one.
        levelNumber = LevelToPlay();
        // Keeps the fallback number, so the manager agrees with the level being loaded.
        if (manager != nullptr) {
            manager->lastSelectedLevel = levelNumber;
        }
    }
    gf::JsonReader reader;
    JsonLoad<GameConfiguration> loadedConfig = FileUtils::LoadJsonFile<GameConfiguration>(reader, "game_configuration");
    if (!loadedConfig) {
        gf::Log::Error(loadedConfig.error);
        return false;
    }
    config = std::move(*loadedConfig);
    // The configuration has already been handed over here: a level that fails to load returns
    // false with `config` replaced and `level` untouched. Level 12 is read from "Levels/12".
    JsonLoad<Level> loaded = FileUtils::LoadJsonFile<Level>(reader, "Levels/" + std::to_string(levelNumber));
    if (!loaded) {
        gf::Log::Error(loaded.error);
        return false;
    }
    level = std::move(*loaded);
    return true;
}

}  // namespace glintfall
