/*
 * Supplies two kinds of random numbers: a repeatable sequence computed from a seed, and bytes from
 * the operating system. The unseeded constructor takes its seed from the system source, and both
 * integer ranges use UniformBelow over their own 64-bit words.
 */
#include "engine/util/random.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/util/log.h"
#include "engine/util/system_random.h"

namespace gf {
namespace {

// Advances x in place, so repeated calls on one variable give successive words.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie from 1 to 63; a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Reads may be short or interrupted, so it loops until the buffer is full; end of file or an error
// gives false.
bool ReadUrandom(unsigned char* out, size_t size) {
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return done == size;
}

}  // namespace

Random::Random() { Seed(CryptoRandom::NextU64()); }

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    // Four different counter values give four different words, so even seed 0 cannot leave the
    // state all zero, where the generator would stay stuck.
    for (auto& word : m_state) word = SplitMix64(x);
}

uint64_t Random::NextU64() {
    uint64_t* s = m_state;
    // The result and t both need s[1] as it was before the mixing below, and each later step uses
    // words already changed, so the order fixes the sequence.
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting: the full int range spans 4294967295, which overflows int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(UniformBelow(span, [this] { return NextU64(); })));
}

float Random::Value01() {
    // 24 random bits fill a float's mantissa exactly, so 1.0 can never come out.
    return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    float v = min + (max - min) * Value01();
    // Rounding can land on max for wide ranges; keep the half-open promise.
    if (v == max && max != min) v = min;
    return v;
}

// Created on the first call with a system seed; calling Seed on it afterwards makes its draws
// repeatable.
Random& Random::Default() {
    static Random instance;
    return instance;
}

// Returns only with the whole buffer filled. The device file supplies just the bytes the system
// call left over, and if that fails too the process ends.
void CryptoRandom::Fill(void* buffer, size_t size) {
    auto* out = static_cast<unsigned char*>(buffer);
    const size_t done = SystemRandomBytes(out, size);
    if (done == size) return;
    if (ReadUrandom(out + done, size - done)) return;
    // Without an OS source there is nothing safe to return.
    Log::Error(std::string("No random source available: ") + std::strerror(errno));
    std::abort();
}

uint64_t CryptoRandom::NextU64() {
    uint64_t v = 0;
    Fill(&v, sizeof v);
    return v;
}

int CryptoRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // For a span of 6, UniformBelow rejects the words 0 to 3, leaving a count divisible by 6.
    return static_cast<int>(minInclusive + static_cast<int64_t>(UniformBelow(span, [] { return NextU64(); })));
}

}  // namespace gf
