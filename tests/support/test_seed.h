#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/util/random.h"

namespace gf::test {

// The seed of a test that draws a new one each run: `variable` from the environment when set, else
// a fresh one. Printed either way, so a failing run can be played again with the variable set to it.
inline uint64_t RunSeed(const char* variable) {
    const char* text = std::getenv(variable);
    const uint64_t seed = text && *text ? std::strtoull(text, nullptr, 10) : CryptoRandom::NextU64();
    std::printf("%s=%llu\n", variable, static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    return seed;
}

}  // namespace gf::test
