// A level file through the game's reader and the level checker: neither may crash or hang,
// whatever the file holds.
#include <optional>

#include "fuzz/fuzz_support.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace glintfall;
    fuzz::Quiet();
    static const GameConfiguration config = [] {
        auto shipped = levels::LoadConfiguration(std::filesystem::path(GLINTFALL_SOURCE_ASSETS) / "game_configuration.json");
        return shipped ? *shipped : GameConfiguration{};
    }();
    const levels::LevelFile file = levels::LevelFileFromText(std::string(fuzz::AsText(data, size)), "Levels/1.json");
    const auto problems = levels::CheckLevel(file, config);
    // A file the reader refused is always reported.
    if (!file.loaded) fuzz::Require(!problems.empty());
    return 0;
}
