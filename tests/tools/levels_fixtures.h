/*
 * Gives the level tool tests their shared inputs: paths under the test data folder, a
 * configuration, numbered playable levels and a scratch folder. Load failures are reported as test
 * failures at the point of loading, yet the helpers still return a value.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/game_configuration.h"
#include "tools/levels/level_files.h"

namespace glintfall::levels::testing {

inline std::filesystem::path LevelData() { return std::filesystem::path(GLINTFALL_TEST_DATA) / "levels"; }

inline GameConfiguration FixtureConfig() {
    std::string error;
    auto config = LoadConfiguration(LevelData() / "game_configuration.json", &error);
    EXPECT_TRUE(config.has_value()) << error;
    // Falls back to a default configuration, since reading an empty optional would end the run
    // instead of failing one test.
    return config.value_or(GameConfiguration{});
}

// A playable fixture under play/, loaded through the game's reader.
inline LevelFile PlayFixture(int id) {
    LevelFile file = LoadLevelFile(LevelData() / "play" / (std::to_string(id) + ".json"));
    EXPECT_TRUE(file.loaded) << file.name;
    return file;
}

// A temporary folder removed with the fixture.
class TempDir {
public:
    TempDir() {
        // The process id separates test binaries running in parallel, the counter separates
        // folders within one process.
        path = std::filesystem::temp_directory_path() /
               ("glintfall-levels-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;

private:
    static inline int counter = 0;
};

}  // namespace glintfall::levels::testing
