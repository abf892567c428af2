/*
 * Tests how the wheel turns random bytes into a prize: RandomInteger scales a 32-bit word to a
 * number from 1 to 100, and RouletteChances finds the sector whose threshold covers that number.
 * Scripted words check the exact boundaries first, then the shipped sector table is checked for
 * shape, and finally many draws compare the real win shares with the configured ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

#include "engine/util/random.h"
#include "roulette/rules/roulette_draw.h"
#include "roulette/rules/wheel_sectors.h"

namespace glintfall {
namespace {

// A source that hands out the given 32-bit words, little-endian, and counts what it was asked for.
struct WordSource {
    std::deque<uint32_t> words;
    size_t bytesGiven = 0;
    RandomBytes Bytes() {
        // The returned function keeps a pointer to this WordSource, so the source must outlive it.
        return [this](void* buffer, size_t size) {
            auto* out = static_cast<unsigned char*>(buffer);
            for (size_t i = 0; i < size; i += 4) {
                // Once the script runs out the source supplies zero words, so too many draws are
                // noticed through bytesGiven and not through an error.
                const uint32_t w = words.empty() ? 0 : words.front();
                if (!words.empty()) words.pop_front();
                for (size_t b = 0; b < 4 && i + b < size; ++b) out[i + b] = static_cast<unsigned char>(w >> (8 * b));
            }
            bytesGiven += size;
        };
    }
};

TEST(RouletteDraw, RandomIntegerReadsFourLittleEndianBytesAndScalesThemIntoTheRange) {
    struct Case {
        const char* name;
        std::vector<uint32_t> words;
        int expected;
        size_t bytes;
    };
    // The upper bound 101 is exclusive. 0x80000000 is half the 32-bit range, so it gives 1 + 50 =
    // 51, and the word just below it gives 50. All ones is refused and a new word is read: two
    // refusals and one accepted word make 12 bytes.
    const std::vector<Case> cases{
        {"zero is the bottom", {0u}, 1, 4},
        {"the largest accepted word is the top", {0xFFFFFFFEu}, 100, 4},
        {"half way, read little-endian", {0x80000000u}, 51, 4},
        {"a word just under the half", {0x7FFFFFFFu}, 50, 4},
        {"all ones is drawn again", {0xFFFFFFFFu, 0xFFFFFFFFu, 0u}, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordSource source{{c.words.begin(), c.words.end()}};
        EXPECT_EQ(RandomInteger(source.Bytes(), 1, 101), c.expected);
        EXPECT_EQ(source.bytesGiven, c.bytes);
    }
}

TEST(RouletteDraw, EveryValueHasAWordThatLandsExactlyOnIt) {
    for (int r = 1; r <= 100; ++r) {
        // RandomWordFor must return the smallest word that lands on r, so the word just below it
        // has to give r - 1. For r = 1 the word is 0 and there is nothing below to try.
        const uint32_t w = RandomWordFor(r);
        WordSource at{{w}};
        EXPECT_EQ(RandomInteger(at.Bytes()), r) << r;
        if (w > 0) {
            WordSource below{{w - 1}};
            EXPECT_EQ(RandomInteger(below.Bytes()), r - 1) << "the word is the smallest for " << r;
        }
    }
}

TEST(RouletteDraw, ThePrizeIsTheFirstThresholdAtOrAboveTheDraw) {
    RouletteChances chances;
    // Added out of order: the draw visits them by threshold, not by sector.
    ASSERT_TRUE(chances.Add(90, 2));
    ASSERT_TRUE(chances.Add(40, 0));
    ASSERT_TRUE(chances.Add(100, 3));
    ASSERT_TRUE(chances.Add(70, 1));
    // The refused Add must also leave the first owner in place: draws 41 to 70 still give sector 1
    // below.
    EXPECT_FALSE(chances.Add(70, 7)) << "a threshold is taken once";
    EXPECT_TRUE(chances.CoversAll());
    const std::vector<std::pair<int, int>> draws{{1, 0},  {40, 0}, {41, 1}, {70, 1},
                                                 {71, 2}, {90, 2}, {91, 3}, {100, 3}};
    for (auto [r, sector] : draws) EXPECT_EQ(chances.Pick(r), sector) << "draw " << r;
    EXPECT_FALSE(chances.Pick(101).has_value());
    EXPECT_EQ(chances.ShareOf(40), 40);
    // A share is the distance from the next lower threshold: 70 - 40 = 30.
    EXPECT_EQ(chances.ShareOf(70), 30);
    EXPECT_EQ(chances.ShareOf(100), 10);

    // Thresholds that stop at 60 leave draws 61 to 100 without a sector, and Pick reports that as
    // an empty result, not as the last sector.
    RouletteChances short_;
    short_.Add(60, 0);
    EXPECT_FALSE(short_.CoversAll());
    EXPECT_FALSE(short_.Pick(61).has_value());
}

TEST(RouletteDraw, TheShippedWheelHasEightDistinctSectorsWhoseChancesMakeOneHundred) {
    RouletteChances chances;
    int total = 0;
    int previous = 0;
    for (size_t i = 0; i < kWheelSectors.size(); ++i) {
        const WheelSector& s = kWheelSectors[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(chances.Add(s.threshold, static_cast<int>(i)));
        // Strictly rising thresholds give every sector a share of at least one and let the loop
        // take each share as the difference from the previous threshold.
        EXPECT_GT(s.threshold, previous) << "thresholds rise in sector order";
        total += s.threshold - previous;
        previous = s.threshold;
        // The picture's sector i is centred i * 45 degrees clockwise of the top.
        EXPECT_FLOAT_EQ(s.zPos, kWheelSectorAngle * static_cast<float>(i));
        EXPECT_GT(s.amount, 0);
        if (s.type != RouletteItemType::Gold) {
            EXPECT_EQ(s.amount, 1) << "a booster prize pays one";
        }
    }
    EXPECT_EQ(total, 100);
    EXPECT_TRUE(chances.CoversAll());
}

// 100,000 draws through the game's arithmetic land within a point of each configured share, with
// the operating system's source as the game uses it and with a seeded one.
TEST(RouletteDraw, OverManyDrawsEachSectorWinsItsShare) {
    RouletteChances shipped;
    for (size_t i = 0; i < kWheelSectors.size(); ++i) shipped.Add(kWheelSectors[i].threshold, static_cast<int>(i));
    std::mt19937 seeded(20261225);
    const std::vector<std::pair<const char*, RandomBytes>> sources{
        {"operating system", [](void* b, size_t n) { gf::CryptoRandom::Fill(b, n); }},
        {"seeded", [&seeded](void* b, size_t n) {
             // Copies up to four bytes per generated word; the minimum keeps a request that is not
             // a multiple of four from writing past its end.
             for (size_t i = 0; i < n; i += 4) {
                 const uint32_t w = seeded();
                 std::memcpy(static_cast<unsigned char*>(b) + i, &w, std::min<size_t>(4, n - i));
             }
         }}};
    constexpr int kDraws = 100000;
    for (const auto& [name, source] : sources) {
        SCOPED_TRACE(name);
        std::vector<int> wins(kWheelSectors.size(), 0);
        for (int i = 0; i < kDraws; ++i) {
            auto sector = shipped.Pick(RandomInteger(source));
            ASSERT_TRUE(sector.has_value());
            ++wins[static_cast<size_t>(*sector)];
        }
        for (size_t i = 0; i < kWheelSectors.size(); ++i) {
            const double share = 100.0 * wins[i] / kDraws;
            const int configured = shipped.ShareOf(kWheelSectors[i].threshold);
            // The standard deviation of a share over 100,000 draws is at most about 0.16 points,
            // so the one point margin is more than six deviations. That matters for the operating
            // system's source, whose draws differ on each run.
            EXPECT_NEAR(share, configured, 1.0) << "sector " << i;
            std::printf("%s sector %zu: %.2f%% of %d%%\n", name, i, share, configured);
        }
    }
}

}  // namespace
}  // namespace glintfall
