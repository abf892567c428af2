#pragma once

#include <string>

namespace gf {

// Where a program keeps what it can make again (rasterised pictures): the user's cache folder
// ($XDG_CACHE_HOME, else ~/.cache), in a folder named after the program, never beside the player's
// progress. Empty when there is none; nothing is then cached on the disk.
std::string UserCacheFolder(const std::string& programName);

}  // namespace gf
