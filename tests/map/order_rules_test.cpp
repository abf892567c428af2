/*
 * Pins the pure rules behind orders: star averages and walls, reward sizes, countdown text,
 * waiting time and the saved order record. Most tests run a table of inputs through free
 * functions, so a new edge case is usually one more row. Times come in three units that must not
 * be mixed: instants in ticks of 100 ns, waits in milliseconds and remaining time in seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/rules/order_data_model.h"
#include "map/rules/order_rules.h"
#include "map/rules/order_timer_rules.h"

namespace glintfall {
namespace {

using namespace order_rules;

TEST(OrderRulesTest, OrderStarsAndStarWall) {
    struct Case {
        std::vector<int> stars;
        int wall;
        int calc;
        bool allPlayed;
        bool wallMet;
        bool threeStars;
    };
    // Columns after the stars are the wall, the rounded average, all levels played, wall met and
    // three-star order. Halves go to the even number, so ordinary rounding would turn the first
    // row's 2 into 3. In {1, 0, 3} the average 1.33 rounds to 1 and equals the wall, yet the zero
    // still keeps the wall unmet. An empty list counts as all played, but its average of 0 is
    // below the wall of 1.
    const Case cases[] = {
        {{3, 2}, 2, 2, true, true, false},        // 2.5 rounds to the even 2
        {{1, 2}, 2, 2, true, true, false},        // 1.5 rounds to the even 2
        {{3, 3, 2}, 3, 3, true, true, false},     // 2.67
        {{2, 1}, 2, 2, true, true, false},        // 1.5
        {{1, 0, 3}, 1, 1, false, false, false},   // an unplayed level blocks the wall
        {{0}, 1, 0, false, false, false},
        {{3}, 3, 3, true, true, true},            // one level, three stars
        {{3, 3, 3}, 3, 3, true, true, true},
        {{3, 3, 2}, 2, 3, true, true, false},     // three stars on average is not a three-star order
        {{1, 1, 2}, 2, 1, true, false, false},    // 1.33 stays under a wall of 2
        {{}, 1, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stars));
        EXPECT_EQ(Calc(c.stars), c.calc);
        // Both averaging functions have to agree on every row, so a change to the rounding of one
        // must be made to the other.
        EXPECT_EQ(CalcTrueMidle(c.stars), c.calc);
        EXPECT_EQ(AllOrderPartsCompleted(c.stars), c.allPlayed);
        EXPECT_EQ(IsStarWallCompleted(c.stars, c.wall), c.wallMet);
        EXPECT_EQ(IsThreeStarsReward(c.stars), c.threeStars);
    }
}

TEST(OrderRulesTest, RewardBySizeAndRepeatsPayHalf) {
    const OrderRewards rewards{100, 300, 501};
    struct Case {
        int stars, coins;
        CoinsRewardType type;
    };
    // Zero stars pay nothing but still report the low type, so the type alone does not tell
    // whether coins are due.
    for (const Case& c : {Case{0, 0, CoinsRewardType::low}, Case{1, 100, CoinsRewardType::low},
                          Case{2, 300, CoinsRewardType::med}, Case{3, 501, CoinsRewardType::big}}) {
        const OrderReward r = RewardFor(c.stars, rewards);
        EXPECT_EQ(r.coins, c.coins) << c.stars;
        EXPECT_EQ(r.type, c.type) << c.stars;
    }
    EXPECT_EQ(Payout(300, false), 300);
    EXPECT_EQ(Payout(300, true), 150);
    // Halving an odd amount loses the half coin: 301 pays 150, and a repeat worth 1 coin pays 0.
    EXPECT_EQ(Payout(301, true), 150);
    EXPECT_EQ(Payout(1, true), 0);
}

TEST(OrderRulesTest, OrderTypeNamesRoundTrip) {
    // The loop casts every number below kOrderTypeCount to an OrderType, so the enum values must
    // run from 0 without gaps and each must have its own name.
    for (int t = 0; t < kOrderTypeCount; ++t) {
        const auto type = static_cast<OrderType>(t);
        EXPECT_EQ(OrderTypeFromName(OrderTypeName(type)), type) << t;
    }
    EXPECT_STREQ(OrderTypeName(OrderType::ImperatorSword), "ImperatorSword");
    // Fixes the numeric value as well as the name; inserting a type before this one would shift it
    // and fail here.
    EXPECT_EQ(static_cast<int>(OrderType::darkstaff), 26);
    EXPECT_FALSE(OrderTypeFromName("imperatorsword"));
}

TEST(OrderTimerRulesTest, CountdownText) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 754.3 s is 12 whole minutes (720 s) and 34.3 s, shown as 34. Seconds are padded to two
    // digits and minutes are not, so 60 s reads 1m 00s.
    for (const Case& c : {Case{754.3, "12m 34s"}, Case{3725.0, "2m 05s"}, Case{3599.6, "59m 60s"},
                          Case{59.4, "0m 59s"}, Case{0.2, "0m 00s"}, Case{60.0, "1m 00s"}, Case{600.0, "10m 00s"}})
        EXPECT_EQ(order_timer::TimeText(c.seconds), c.text) << c.seconds;
}

TEST(OrderTimerRulesTest, AClockSetBackNeverEndsOrShortensAWait) {
    // One second is ten million ticks of 100 ns.
    constexpr std::int64_t kSecond = 10'000'000;
    const std::int64_t start = 638'000'000'000'000'000;
    struct Case {
        std::int64_t now;
        double remaining;
    };
    const double waitMs = 120'000;
    // The wait is 120,000 ms, or 120 s. After 30 s 90 remain, and after 121 s the result is -1, so
    // overdue waits go negative and are not clamped at zero.
    for (const Case& c : {Case{start, 120.0}, Case{start + 30 * kSecond, 90.0},
                          // Behind the start: nothing has elapsed, the full wait is left.
                          Case{start - 3600 * kSecond, 120.0}, Case{start - 1, 120.0},
                          Case{start + 121 * kSecond, -1.0}}) {
        EXPECT_DOUBLE_EQ(order_timer::RemainingSeconds(waitMs, c.now, start), c.remaining) << c.now - start;
    }
    EXPECT_FALSE(order_timer::IsReady(order_timer::RemainingSeconds(waitMs, start - 3600 * kSecond, start)));
    // A wait of zero is one second overdue here, which counts as ready.
    EXPECT_TRUE(order_timer::IsReady(order_timer::RemainingSeconds(0, start + kSecond, start)));
}

TEST(OrderTimerRulesTest, StoredInstantsParseStrictly) {
    EXPECT_EQ(order_timer::ParseTicks("638000000000000000"), 638000000000000000);
    // Every rejected text gives 0, including one with a leading space, one with trailing letters
    // and one too large for 64 bits.
    for (const char* bad : {"", "-5", "12x", " 12", "99999999999999999999"}) EXPECT_EQ(order_timer::ParseTicks(bad), 0) << bad;
}

TEST(OrderDataModelTest, ReadsBackWhatItWroteAndRefusesHalfRecords) {
    // The second value is the largest unsigned 64-bit number, which would not survive a trip
    // through a double or a signed type. The three machine ids differ, so swapped fields would
    // show.
    const OrderDataModel model(638000000000000000ull, 18446744073709551615ull, 3, 1, 2);
    const auto back = OrderDataModel::FromJson(model.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->OrderStartTime(), model.OrderStartTime());
    EXPECT_EQ(back->TimeWallInMs(), model.TimeWallInMs());
    EXPECT_EQ(back->MetalMachineLvlId(), 3);
    EXPECT_EQ(back->WoodMachineLvlId(), 1);
    EXPECT_EQ(back->JewelryMachineLvlId(), 2);
    // In turn: empty text, an array, a record without machine ids, a negative start and a
    // fractional start. None may yield a partly filled model.
    for (const char* bad : {"", "[]", R"({"orderStartTime": 1, "timeWallInMs": 2})",
                            R"({"orderStartTime": -1, "timeWallInMs": 2, "metalMachineLvlId": 0, "woodMachineLvlId": 0, "jewelryMachineLvlId": 0})",
                            R"({"orderStartTime": 1.5, "timeWallInMs": 2, "metalMachineLvlId": 0, "woodMachineLvlId": 0, "jewelryMachineLvlId": 0})"})
        EXPECT_FALSE(OrderDataModel::FromJson(bad)) << bad;
}

TEST(OrderDataModelTest, ReductionStopsAtZero) {
    OrderDataModel model(1, 240'000, 0, 0, 0);
    // The wall is unsigned, so subtracting 300,000 from 240,000 without a clamp would wrap to a
    // huge wait.
    model.Reduce(300'000);
    EXPECT_EQ(model.TimeWallInMs(), 0u);
    OrderDataModel three(1, 600'000, 0, 0, 0);
    for (int i = 0; i < 3; ++i) three.Reduce(60'000);
    EXPECT_EQ(three.TimeWallInMs(), 420'000u);
}

}  // namespace
}  // namespace glintfall
