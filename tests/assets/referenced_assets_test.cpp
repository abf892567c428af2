#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/shared_objects.h"
#include "game/common/board_sound.h"

// Every sound the code plays and every picture it loads by name must ship. The code is read as text,
// so a new PlaySound("X") or a new "UI/X" anywhere in the game is checked without listing it here.
namespace {
namespace fs = std::filesystem;

const fs::path kAssets = GLINTFALL_SOURCE_ASSETS;
const fs::path kSource = kAssets.parent_path();

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every match of the first group of `pattern` in the game's sources, with where it was seen.
std::map<std::string, std::string> FindInSources(const std::regex& pattern) {
    std::map<std::string, std::string> found;
    for (const char* folder : {"core", "game", "map", "forge", "roulette", "daily_reward", "economy", "tutorial",
                               "services", "decoration", "engine/app"}) {
        const fs::path dir = kSource / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = ReadFile(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
                found.emplace((*it)[1].str(), fs::relative(entry.path(), kSource).string());
        }
    }
    return found;
}

bool PictureExists(const std::string& path) {
    return fs::is_regular_file(kAssets / (path + ".svg")) || fs::is_regular_file(kAssets / (path + ".png"));
}

TEST(ReferencedAssets, EverySoundTheCodePlaysShips) {
    auto played = FindInSources(std::regex(R"re(Play(?:Board)?Sound\(\s*"([A-Za-z0-9_]+)")re"));
    for (const auto& name : glintfall::BoardSoundNames()) played.emplace(name, "BoardSoundNames()");
    for (const auto& path : glintfall::GameWideSoundPaths())
        played.emplace(fs::path(path).filename().string(), "GameWideSoundPaths()");
    ASSERT_FALSE(played.empty());
    for (const auto& [name, where] : played)
        EXPECT_TRUE(fs::is_regular_file(kAssets / "Sounds" / (name + ".wav"))) << name << " played in " << where;
}

TEST(ReferencedAssets, EveryPictureAndSoundPathInTheCodeShips) {
    const auto paths = FindInSources(std::regex(R"re("((?:UI|Game|Particles|Orders|Shop|Story)/[A-Za-z0-9_]+)")re"));
    ASSERT_FALSE(paths.empty());
    for (const auto& [path, where] : paths) EXPECT_TRUE(PictureExists(path)) << path << " used in " << where;

    const auto sounds = FindInSources(std::regex(R"re("((?:Sounds|Music)/[A-Za-z0-9_]+)")re"));
    for (const auto& [path, where] : sounds)
        EXPECT_TRUE(fs::is_regular_file(kAssets / (path + ".wav")) || fs::is_regular_file(kAssets / (path + ".ogg")))
            << path << " used in " << where;
}

}  // namespace
