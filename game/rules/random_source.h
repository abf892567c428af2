#pragma once

#include <cstdint>
#include <functional>

namespace glintfall {

// The one way the board's rules draw random numbers, so a run is repeatable from its seed. The
// board scene adapts the engine's generator; bots and tests use SeededRandom.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

// Small, fast and the same on every machine (splitmix64 with an unbiased range reduction).
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed = 0) : state(seed) {}
    int Range(int minInclusive, int maxExclusive) override;
    void Reseed(std::uint64_t seed) { state = seed; }

private:
    std::uint64_t Next();
    std::uint64_t state;
};

// Wraps any callable with the same contract, e.g. the engine's generator.
class FunctionRandom final : public RandomSource {
public:
    explicit FunctionRandom(std::function<int(int, int)> draw) : range(std::move(draw)) {}
    int Range(int minInclusive, int maxExclusive) override {
        return maxExclusive <= minInclusive ? minInclusive : range(minInclusive, maxExclusive);
    }

private:
    std::function<int(int, int)> range;
};

}  // namespace glintfall
