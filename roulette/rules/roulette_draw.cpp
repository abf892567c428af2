/*
 * Maps random bytes to a bounded integer, inverts that mapping, and looks the integer up among
 * cumulative thresholds. RandomInteger and RandomWordFor evaluate the same double expression, so
 * the inverse has to change whenever the forward formula does. The ordered map turns a draw into a
 * sector with one search.
 */
#include "roulette/rules/roulette_draw.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace glintfall {

namespace {
constexpr uint32_t kAllOnes = std::numeric_limits<uint32_t>::max();
constexpr double kWordRange = 4294967295.0;
}  // namespace

int RandomInteger(const RandomBytes& source, int min, int max) {
    uint32_t x = kAllOnes;
    // All ones would divide to exactly 1.0 and yield max itself, so that word is drawn again.
    while (x == kAllOnes) {
        unsigned char bytes[4] = {0xff, 0xff, 0xff, 0xff};
        if (source) source(bytes, sizeof bytes);
        x = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
            static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
        if (!source) break;  // no source at all: never spin forever
    }
    // Reached only without a source; the result is then min.
    if (x == kAllOnes) x = 0;
    return static_cast<int>(min + (x / kWordRange) * (static_cast<double>(max) - min));
}

uint32_t RandomWordFor(int value, int min, int max) {
    if (max <= min) return 0;
    if (value < min) value = min;
    if (value > max - 1) value = max - 1;
    const double span = static_cast<double>(max) - min;
    // First guess from the inverse, then step to the exact edge the forward arithmetic uses.
    double guess = std::ceil((value - min) / span * kWordRange);
    if (guess < 0) guess = 0;
    if (guess > kWordRange - 1) guess = kWordRange - 1;
    auto forward = [&](uint32_t w) { return static_cast<int>(min + (w / kWordRange) * span); };
    // For value 2 in [1, 101) the guess is 42949673; the word below it still truncates to 1.
    uint32_t w = static_cast<uint32_t>(guess);
    while (w > 0 && forward(w - 1) >= value) --w;
    while (w < kAllOnes - 1 && forward(w) < value) ++w;
    return w;
}

bool RouletteChances::Add(int threshold, int sector) { return m_byThreshold.emplace(threshold, sector).second; }

std::optional<int> RouletteChances::Pick(int r) const {
    // With thresholds 22 and 35, r = 22 finds 22 and r = 23 finds 35.
    auto it = m_byThreshold.lower_bound(r);
    if (it == m_byThreshold.end()) return std::nullopt;
    return it->second;
}

int RouletteChances::ShareOf(int threshold) const {
    auto it = m_byThreshold.find(threshold);
    if (it == m_byThreshold.end()) return 0;
    // The lowest threshold counts from 0, so 22 has share 22, and 35 above it has 13.
    const int below = it == m_byThreshold.begin() ? 0 : std::prev(it)->first;
    const int top = std::min(threshold, 100);
    return std::max(0, top - std::max(0, below));
}

}  // namespace glintfall
