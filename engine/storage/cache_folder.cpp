#include "engine/storage/cache_folder.h"

#include <cstdlib>
#include <filesystem>

namespace gf {

std::string UserCacheFolder(const std::string& programName) {
    namespace fs = std::filesystem;
    // Relative values are to be ignored, as the base directory rules ask.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return (fs::path(xdg) / programName).string();
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return (fs::path(home) / ".cache" / programName).string();
    return {};
}

}  // namespace gf
