/*
 * Checks the order catalogue and time booster price list parsers with broken JSON written inline
 * and with the shipped asset files. The broken catalogues pin the exact message a parse puts first
 * in its problem list. The shipped orders are walked once from first to last, carrying the star
 * wall, the wait and a coin balance from one order to the next. ReadAsset hands raw file text to
 * the parsers, so the source asset tree named by GLINTFALL_SOURCE_ASSETS has to be present at run
 * time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/time_boosters.h"
#include "map/rules/level_summary.h"
#include "map/rules/order_catalog.h"

namespace glintfall {
namespace {

// A file that cannot be opened gives an empty string here and no error, so a missing asset shows
// up only through what the caller's parse makes of empty text.
std::string ReadAsset(const std::string& relative) {
    std::ifstream in(std::filesystem::path(GLINTFALL_SOURCE_ASSETS) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OrderCatalogTest, NamesEachProblemByMember) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Only the first problem is compared, so each order below carries a single fault and is
    // otherwise complete. Messages that name a member use the zero-based index, orders[0], while
    // the town message uses the order number, 1. That last entry fails because its document lists
    // no towns at all.
    const Case cases[] = {
        {"[]", "the file is not a JSON object"},
        {R"({"orders": []})", "orders is missing or empty"},
        {R"({"orders": [{"orderNumber": 2, "orderType": "ring1", "levels": [1], "minStarsNumber": 1,
            "rewards": {"oneStar": 1, "twoStar": 2, "threeStar": 3}, "msToWait": 0}]})",
         "orders[0].orderNumber should be 1"},
        {R"({"orders": [{"orderNumber": 1, "orderType": "ring9", "levels": [1], "minStarsNumber": 1,
            "rewards": {"oneStar": 1, "twoStar": 2, "threeStar": 3}, "msToWait": 0}]})",
         "orders[0].orderType is not an order type"},
        {R"({"orders": [{"orderNumber": 1, "orderType": "ring1", "levels": [1, 2, 3, 4], "minStarsNumber": 1,
            "rewards": {"oneStar": 1, "twoStar": 2, "threeStar": 3}, "msToWait": 0}]})",
         "orders[0].levels should list one to three levels"},
        {R"({"orders": [{"orderNumber": 1, "orderType": "ring1", "levels": [1], "minStarsNumber": 4,
            "rewards": {"oneStar": 1, "twoStar": 2, "threeStar": 3}, "msToWait": 0}]})",
         "orders[0].minStarsNumber is above 3"},
        {R"({"orders": [{"orderNumber": 1, "orderType": "ring1", "levels": [1], "minStarsNumber": 1,
            "rewards": {"oneStar": 1, "twoStar": 2, "threeStar": 3}, "msToWait": -5}]})",
         "orders[0].msToWait is missing or out of range"},
        {R"({"orders": [{"orderNumber": 1, "orderType": "ring1", "levels": [1], "minStarsNumber": 1,
            "rewards": {"oneStar": 1, "twoStar": 2, "threeStar": 3}, "msToWait": 0, "upgradeTown": 2}]})",
         "order 1 names town button 2, which does not exist"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        OrderCatalog::Parse(c.text, &problems);
        // This has to be an ASSERT: calling front() on an empty vector on the next line would be
        // undefined.
        ASSERT_FALSE(problems.empty()) << c.text;
        EXPECT_EQ(problems.front(), c.problem) << c.text;
    }
}

// The shipped orders: every level 1..90 in exactly one order, every item kind, walls and waits that
// rise, town gates at sensible points with prices the earlier orders can pay.
TEST(OrderCatalogTest, TheShippedOrdersFormOneProgression) {
    std::vector<std::string> problems;
    const OrderCatalog catalog = OrderCatalog::Parse(ReadAsset("map_orders.json"), &problems);
    // GoogleTest evaluates the streamed part only when the assertion fails, so front() is not
    // reached on an empty list.
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_GE(catalog.orders.size(), 30u);
    std::set<int> types, levels;
    int previousWall = 1;
    double previousWait = 0;
    int coinsBefore = 500;  // the first-run balance
    for (const OrderConfig& o : catalog.orders) {
        types.insert(static_cast<int>(o.orderType));
        for (int level : o.levelButtons) {
            // insert().second is false when the level is already in the set, which is how a level
            // shared by two orders is caught.
            EXPECT_TRUE(levels.insert(level).second) << "level " << level << " is in two orders";
            const auto summary = LevelSummary::Parse(ReadAsset("Levels/" + std::to_string(level) + ".json"));
            ASSERT_TRUE(summary) << "Levels/" << level;
            EXPECT_EQ(summary->id, level);
        }
        // Only orders with three levels take part in the rising wall. A shorter order needs just
        // one star or more and leaves previousWall alone, so an easy one-level order may sit
        // between two harder ones.
        EXPECT_GE(o.minStarsNumber, o.levelButtons.size() > 2 ? previousWall : 1) << o.orderNumber;
        if (o.levelButtons.size() > 2) previousWall = o.minStarsNumber;
        EXPECT_GE(o.msToWait, previousWait) << o.orderNumber;
        EXPECT_LE(o.msToWait, 3600.0 * 1000) << o.orderNumber;
        previousWait = o.msToWait;
        EXPECT_LE(o.orderRewards.oneStar, o.orderRewards.twoStar);
        EXPECT_LE(o.orderRewards.twoStar, o.orderRewards.threeStar);
        // The balance assumes the worst player, who earns one star on every order. This order's
        // reward is added before its town is priced, so with 500 coins and a 100 coin reward the
        // town may cost up to 600; the price is then taken off for the orders that follow.
        coinsBefore += o.orderRewards.oneStar;
        if (o.upgradeTown != 0) {
            const TownUpgradeConfig* town = catalog.FindTown(o.upgradeTown);
            ASSERT_NE(town, nullptr);
            EXPECT_EQ(town->nextOrder, o.orderNumber + 1);
            EXPECT_LE(town->upgradePrice, coinsBefore) << "town " << town->buttonNumber;
            coinsBefore -= town->upgradePrice;
        }
    }
    EXPECT_EQ(types.size(), static_cast<size_t>(kOrderTypeCount));
    EXPECT_EQ(*levels.begin(), 1);
    // The set starts at 1 and holds no duplicates, so a largest level equal to the size proves
    // there are no gaps: {1, 2, 4} has size 3 but ends at 4 and would fail.
    EXPECT_EQ(*levels.rbegin(), static_cast<int>(levels.size()));
    EXPECT_GE(levels.size(), 90u);
    EXPECT_EQ(catalog.orders.front().msToWait, 0.0);
    EXPECT_LE(catalog.orders[1].msToWait, 120'000.0);
    ASSERT_EQ(catalog.towns.size(), 3u);
    EXPECT_EQ(catalog.orders.front().minStarsNumber, 1);
    EXPECT_EQ(catalog.orders.back().minStarsNumber, 3);
}

TEST(TimeBoostersTest, PriceListReadsOneEntryPerType) {
    TimeBoostersCostsAmounts list;
    std::string error;
    ASSERT_TRUE(TimeBoostersCostsAmounts::Parse(ReadAsset("time_boosters.json"), list, &error)) << error;
    for (auto type : {TimeBoosterType::Time1, TimeBoosterType::Time5, TimeBoosterType::Time10}) {
        EXPECT_GT(list.Amount(type), 0);
        EXPECT_GT(list.Cost(type), 0);
    }
    for (const char* bad : {R"({"timeBoosterAmount": [1, 1], "timeBoosterCost": [1, 2, 3]})",
                            R"({"timeBoosterAmount": [1, 1, 1], "timeBoosterCost": [1, -2, 3]})", "{"}) {
        // Each bad text is parsed into a fresh copy, so a failed parse that overwrote the Time5
        // cost would differ from the untouched list.
        TimeBoostersCostsAmounts kept = list;
        EXPECT_FALSE(TimeBoostersCostsAmounts::Parse(bad, kept, &error)) << bad;
        EXPECT_EQ(kept.Cost(TimeBoosterType::Time5), list.Cost(TimeBoosterType::Time5));
    }
}

}  // namespace
}  // namespace glintfall
