/*
 * Tests the seeded generator, its cryptographic counterpart and the bias-free reduction
 * UniformBelow. Seeded tests use fixed seeds and so repeat exactly; those on CryptoRandom differ
 * from run to run and rely on limits that chance will practically not cross. Integer and float
 * ranges share one rule, lower bound included and upper bound excluded.
 */
#include "engine/util/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace {

TEST(Random, SameSeedSameSequence) {
    gf::Random a(42);
    gf::Random b(42);
    gf::Random c(43);
    std::vector<int> va;
    std::vector<int> vb;
    std::vector<int> vc;
    for (int i = 0; i < 100; ++i) {
        va.push_back(a.Range(0, 1000));
        vb.push_back(b.Range(0, 1000));
        vc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    a.Seed(42);
    // Seeding again must return to the very start of the sequence, not merely to some fixed state.
    EXPECT_EQ(a.Range(0, 1000), va[0]);

    // Reseeding the shared instance restarts its sequence, as --seed needs.
    gf::Random::Default().Seed(7);
    int first = gf::Random::Default().Range(0, 1 << 30);
    gf::Random::Default().Seed(7);
    EXPECT_EQ(gf::Random::Default().Range(0, 1 << 30), first);
}

TEST(Random, IntRangesStayInBoundsAndCoverThem) {
    struct Case {
        int min;
        int max;
    };
    // Covers width 1, negative bounds, both ends of int and a width of 2^32 - 1, which does not
    // fit in an int.
    const Case cases[] = {{0, 1}, {0, 6}, {-3, 3}, {5, 9}, {INT_MIN, INT_MAX}, {-10, -9}, {INT_MAX - 2, INT_MAX}};
    gf::Random random(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        std::set<int> seenCrypto;
        for (int i = 0; i < 2000; ++i) {
            int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
            int w = gf::CryptoRandom::Range(c.min, c.max);
            ASSERT_GE(w, c.min);
            ASSERT_LT(w, c.max);
            seenCrypto.insert(w);
        }
        // Widened before subtracting, since INT_MAX - INT_MIN overflows int.
        const int64_t span = static_cast<int64_t>(c.max) - c.min;
        // The narrow ranges here hold at most 6 values, so 2000 draws are as good as certain to
        // hit each one. In the full int range repeats are rare, so nearly all draws must differ.
        if (span <= 10) {
            EXPECT_EQ(static_cast<int64_t>(seen.size()), span);
            EXPECT_EQ(static_cast<int64_t>(seenCrypto.size()), span);
        } else {
            EXPECT_GT(seen.size(), 1900u);
            EXPECT_GT(seenCrypto.size(), 1900u);
        }
    }
    // Empty and reversed ranges give the lower bound.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(gf::CryptoRandom::Range(3, 3), 3);
}

TEST(Random, SmallRangesAreEvenlySpread) {
    gf::Random random(99);
    constexpr int kDraws = 60000;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) counts[random.Range(0, 6)]++;
    // Chi-square with 5 degrees of freedom; 20.5 is the 0.1 % tail.
    double chi = 0;
    for (int face = 0; face < 6; ++face) {
        // 10000 per face; a face that is off by 100 adds 100 * 100 / 10000 = 1 to the sum.
        double expected = kDraws / 6.0;
        chi += (counts[face] - expected) * (counts[face] - expected) / expected;
    }
    EXPECT_LT(chi, 20.5);
}

TEST(Random, FloatRanges) {
    gf::Random random(5);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = random.Value01();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
        float r = random.Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LT(r, 4.0f);
        // With the bounds reversed, the first is still the included one: 1 can occur and 0 cannot.
        float reversed = random.Range(1.0f, 0.0f);
        ASSERT_GT(reversed, 0.0f);
        ASSERT_LE(reversed, 1.0f);
    }
    // The mean of 10000 uniform draws strays by about 0.003, so 0.02 leaves ample room.
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, RejectionRemovesModuloBias) {
    // With bound 2^63 + 1, a plain modulo would fold the low half onto the top values. The first word
    // lies in the biased zone and must be drawn again.
    const uint64_t bound = (uint64_t{1} << 63) + 1;
    std::vector<uint64_t> words{5, (uint64_t{1} << 63) + 10};
    size_t next = 0;
    // 2^64 mod bound is 2^63 - 1, so the word 5 is below the limit and rejected. The second word
    // gives (2^63 + 10) mod (2^63 + 1) = 9, after two words in total.
    uint64_t v = gf::UniformBelow(bound, [&] { return words[next++]; });
    EXPECT_EQ(next, 2u);
    EXPECT_EQ(v, uint64_t{9});

    // Bound 1 takes any word.
    next = 0;
    EXPECT_EQ(gf::UniformBelow(1, [&] { return words[next++]; }), 0u);
    EXPECT_EQ(next, 1u);
}

TEST(CryptoRandom, FillsBuffers) {
    unsigned char a[64] = {};
    unsigned char b[64] = {};
    gf::CryptoRandom::Fill(a, sizeof a);
    gf::CryptoRandom::Fill(b, sizeof b);
    EXPECT_NE(std::vector<unsigned char>(a, a + 64), std::vector<unsigned char>(b, b + 64));
    std::set<unsigned char> distinct(a, a + 64);
    // 64 random bytes hold about 57 distinct values on average, so 20 is missed only by a broken
    // fill.
    EXPECT_GT(distinct.size(), 20u);
}

}  // namespace
