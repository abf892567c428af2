#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/game_configuration.h"
#include "game/common/level.h"

namespace glintfall::levels {

// A level file as the game's reader saw it: the record it filled, and every error it reported.
struct LevelFile {
    std::filesystem::path path;
    std::string name;        // e.g. "Levels/12.json": the resource named in every message
    std::string text;
    nlohmann::json json;     // null when the text is not JSON
    Level level;
    std::vector<std::string> readerErrors;  // as the reader wrote them: "12.json: tiles[3].type: ..."
    bool readable = false;  // the file exists and holds JSON
    bool loaded = false;    // and the reader filled the level without an error
};

// Reads one level file through the game's JSON reader. `name` is how messages call the file (its
// file name when empty).
LevelFile LoadLevelFile(const std::filesystem::path& path, const std::string& name = {});
// The same for text already read; `name` as above.
LevelFile LevelFileFromText(std::string text, const std::string& name);

// Reads the game configuration; the reader's errors go to `errors`.
std::optional<GameConfiguration> LoadConfiguration(const std::filesystem::path& path, std::string* errors = nullptr);

// The assets folder: the given one, else the game's own discovery.
std::filesystem::path AssetsFolder(const std::filesystem::path& given = {});

// Every "Levels/<number>.json" under the assets folder, in level order.
std::vector<std::filesystem::path> ShippedLevels(const std::filesystem::path& assets);

// The level number a file name stands for ("12.json" -> 12); empty when it is not a number.
std::optional<int> LevelNumberOf(const std::filesystem::path& path);

}  // namespace glintfall::levels
