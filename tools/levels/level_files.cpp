/*
 * Loads level files and the game configuration from disk for the level tools, and lists the
 * numbered level files of an assets folder. A level's text is parsed twice, as plain JSON and by
 * the game's reader, so a caller can look at the raw members even when the reader refuses them.
 * Failed reads come back as error entries or an empty optional.
 */
#include "tools/levels/level_files.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "core/game_configuration_json.h"
#include "engine/json/json_reader.h"
#include "engine/resources/asset_locator.h"
#include "game/common/level_json.h"

namespace glintfall::levels {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the failbit of text, but str() still returns an empty
    // string, so the file counts as read.
    text << in.rdbuf();
    return text.str();
}

}  // namespace

LevelFile LoadLevelFile(const std::filesystem::path& path, const std::string& name) {
    LevelFile file;
    file.path = path;
    file.name = name.empty() ? path.filename().string() : name;
    auto text = ReadFile(path);
    if (!text) {
        file.readerErrors.push_back(file.name + ": cannot be read");
        return file;
    }
    file.text = std::move(*text);
    // The false argument turns off parse exceptions; bad text gives a discarded value, replaced by
    // null below.
    file.json = nlohmann::json::parse(file.text, nullptr, false);
    if (file.json.is_discarded()) {
        file.json = nullptr;
    } else {
        file.readable = true;
    }
    gf::JsonReader reader;
    // Runs even when the plain parse failed, so readerErrors still comes from the game's reader.
    file.loaded = reader.Parse(file.text, file.level, file.name);
    file.readerErrors = reader.Errors();
    return file;
}

std::optional<GameConfiguration> LoadConfiguration(const std::filesystem::path& path, std::string* errors) {
    auto text = ReadFile(path);
    if (!text) {
        if (errors != nullptr) {
            *errors = path.string() + ": cannot be read";
        }
        return std::nullopt;
    }
    GameConfiguration config;
    gf::JsonReader reader;
    if (!reader.Parse(*text, config, path.filename().string())) {
        if (errors != nullptr) {
            *errors = reader.ErrorText();
        }
        return std::nullopt;
    }
    return config;
}

std::filesystem::path AssetsFolder(const std::filesystem::path& given) {
    if (!given.empty()) {
        return given;
    }
    return gf::AssetLocator::Discover(nullptr, {GameConfiguration::kFileName});
}

std::optional<int> LevelNumberOf(const std::filesystem::path& path) {
    const std::string stem = path.stem().string();
    int number = 0;
    // from_chars stops at the first character that doesn't fit, so end must reach the end of the
    // stem: "12" gives 12, while "12a" and "012" are refused.
    const auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    if (ec != std::errc() || end != stem.data() + stem.size() || stem.empty() || stem[0] == '+' ||
        (stem.size() > 1 && stem[0] == '0')) {
        return std::nullopt;
    }
    return number;
}

std::vector<std::filesystem::path> ShippedLevels(const std::filesystem::path& assets) {
    std::vector<std::pair<int, std::filesystem::path>> found;
    std::error_code ec;
    // With ec, a missing folder gives an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(assets / "Levels", ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        if (const auto number = LevelNumberOf(entry.path())) {
            found.emplace_back(*number, entry.path());
        }
    }
    // Pairs compare by number first, so 2 comes before 10, which sorting by path text would
    // reverse.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> paths;
    for (auto& [number, path] : found) {
        paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace glintfall::levels
