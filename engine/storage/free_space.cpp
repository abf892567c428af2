/*
 * Compares the free space open to ordinary users with the cache margin and the requested bytes.
 */
#include "engine/storage/free_space.h"

#include <sys/statvfs.h>

#include <algorithm>

namespace gf {

bool RoomForCache(const std::string& path, uint64_t bytes) {
    struct statvfs fs {};
    if (::statvfs(path.c_str(), &fs) != 0) return false;
    const uint64_t unit = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
    const uint64_t total = uint64_t(fs.f_blocks) * unit;
    const uint64_t available = uint64_t(fs.f_bavail) * unit;
    const uint64_t margin = std::max(kCacheMarginBytes, total / 100 * kCacheMarginPercent);
    // The first test keeps the unsigned subtraction from wrapping around.
    return available >= margin && available - margin >= bytes;
}

}  // namespace gf
