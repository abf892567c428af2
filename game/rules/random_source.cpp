/*
 * Turns a 64-bit state into a repeatable sequence: each Next advances the state and mixes a copy
 * of it, and Range reduces such draws to an interval.
 */
#include "game/rules/random_source.h"

namespace glintfall {

std::uint64_t SeededRandom::Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
    // An empty range returns before Next is called, so it does not advance the sequence.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened to 64 bits first, since the distance between two ints can exceed an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely; it almost never loops for spans this small.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = Next();
    while (draw >= limit) {
        draw = Next();
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

}  // namespace glintfall
