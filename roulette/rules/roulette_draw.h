#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace glintfall {

// The wheel's draw, free of the engine. A prize is chosen before the wheel moves: an integer r from
// 1 to 100 is drawn, and the sector with the smallest cumulative threshold at or above r wins, so a
// sector's share is its threshold minus the one below it.

// Fills a buffer with random bytes. The game passes the operating system's strong source; tests
// pass their own bytes.
using RandomBytes = std::function<void(void* buffer, size_t size)>;

// Four bytes read as an unsigned little-endian word x (all ones is drawn again), then
// min + x / 4294967295 * (max - min), truncated: an integer in [min, max - 1].
int RandomInteger(const RandomBytes& source, int min = 1, int max = 101);

// The word RandomInteger maps to `value`: the smallest one that lands on it. Lets a script or a
// test ask for a given draw through the same arithmetic.
uint32_t RandomWordFor(int value, int min = 1, int max = 101);

// Sectors by cumulative threshold (percent). Thresholds must be distinct; the largest at least 100.
class RouletteChances {
public:
    // False (and nothing added) when the threshold is already taken.
    bool Add(int threshold, int sector);
    // The sector of the first threshold >= r; nullopt when r lies above every threshold.
    std::optional<int> Pick(int r) const;
    // The share in percent of the sector under `threshold` (threshold minus the one below it).
    int ShareOf(int threshold) const;
    bool CoversAll() const { return !m_byThreshold.empty() && m_byThreshold.rbegin()->first >= 100; }
    size_t Size() const { return m_byThreshold.size(); }
    void Clear() { m_byThreshold.clear(); }

private:
    std::map<int, int> m_byThreshold;
};

}  // namespace glintfall
