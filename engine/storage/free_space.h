#pragma once

#include <cstdint>
#include <string>

namespace gf {

// Whether `bytes` more can go onto the volume holding `path` and still leave the margin progress
// needs: 50 MB or 5 % of the volume, whichever is more. Caches ask before every write; false when the
// volume cannot be asked.
bool RoomForCache(const std::string& path, uint64_t bytes);

constexpr uint64_t kCacheMarginBytes = 50ull << 20;
constexpr uint64_t kCacheMarginPercent = 5;

}  // namespace gf
