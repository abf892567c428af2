#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gf {

// What the command line asked for. Game-specific options (e.g. "--level") are declared by the game
// and land in `extra`.
struct LaunchOptions {
    bool headless = false;
    std::string dataDir;
    std::string assetsDir;
    std::string scene;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<double> fixedDtMs;
    std::string clock;  // "YYYY-MM-DDTHH:MM:SS"
    std::optional<unsigned long long> seed;
    std::string lang;
    std::string screenshot;
    std::string stats;
    std::string frameTimes;
    bool dumpPrefs = false;
    std::string script;
    bool help = false;
    bool version = false;
    std::map<std::string, std::string> extra;

    // Returns false with a message for an unknown option or a bad value.
    static bool Parse(int argc, const char* const* argv, const std::set<std::string>& extraWithValue,
                      LaunchOptions& out, std::string* error);
    static std::string Usage(const std::string& program, const std::vector<std::string>& extraHelp);
};

}  // namespace gf
