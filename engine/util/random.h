#pragma once

#include <cstddef>
#include <cstdint>

namespace gf {

// Seedable uniform source for gameplay (refill colours, reward draws). xoshiro256** seeded through
// splitmix64: small, fast, and the same sequence for the same seed on every build. Not thread-safe;
// the game uses it from the main thread.
class Random {
public:
    Random();  // seeded from the OS
    explicit Random(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextU64();

    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max); works with min > max too (the result then lies in (max, min]).
    float Range(float min, float max);
    // Uniform in [0, 1).
    float Value01();

    // The process-wide source that --seed sets.
    static Random& Default();

private:
    uint64_t m_state[4] = {};
};

// Random numbers from the operating system, for draws a player must not be able to predict.
class CryptoRandom {
public:
    static void Fill(void* buffer, size_t size);
    static uint64_t NextU64();
    // Uniform in [minInclusive, maxExclusive) without modulo bias; minInclusive when empty.
    static int Range(int minInclusive, int maxExclusive);
};

// Uniform value below bound (bound > 0) from a source of 64-bit words, by rejection.
template <class Next>
uint64_t UniformBelow(uint64_t bound, Next&& next) {
    // Values below `threshold` would make some results more likely; draw again (rarely needed).
    const uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        uint64_t r = next();
        if (r >= threshold) return r % bound;
    }
}

}  // namespace gf
