/*
 * Exercises the coin balance kept under the "num_coins" preference: what is stored, what
 * subscribers hear and what is still there after a restart. Each test sets its configuration
 * first, then starts the game and works on the running coins system. The first drives it from a
 * table, writing every starting balance straight into the preferences, and the second follows two
 * listeners until neither can be called.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "support/economy_env.h"

namespace glintfall {
namespace {

using testing::EconomyEnv;

class CoinsSystemTest : public ::testing::Test {
protected:
    gf::LogCapture log;
    EconomyEnv game;
};

TEST_F(CoinsSystemTest, BalanceChangesAreStoredAndAnnouncedAndNeverGoNegativeOrWrap) {
    enum class Op { Buy, Spend };
    struct Case {
        const char* name;
        int start;
        Op op;
        int amount;
        int expected;
    };
    const std::vector<Case> cases{
        {"a reward", 100, Op::Buy, 25, 125},
        {"a price paid", 100, Op::Spend, 40, 60},
        {"exactly the balance", 40, Op::Spend, 40, 0},
        {"more than the balance", 30, Op::Spend, 50, 0},
        {"from nothing", 0, Op::Buy, 7, 7},
        {"a huge reward saturates", INT_MAX - 5, Op::Buy, 100, INT_MAX},
        {"a negative spend gives nothing", 30, Op::Spend, -50, 30},
        {"a negative reward takes nothing", 30, Op::Buy, -50, 30},
        {"a negative stored balance reads as none", -40, Op::Buy, 10, 10},
        {"and cannot be spent", INT_MIN, Op::Spend, 5, 0},
    };
    game.Configure({});
    game.StartGame();
    CoinsSystem& coins = game.coins();
    std::vector<int> heard;
    coins.Subscribe([&heard](int balance) { heard.push_back(balance); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start balance is written past the coins system, and the next change picks it up from
        // the store, so one running game serves every row. The negative rows rely on this: -40
        // counts as 0, and buying 10 gives 10, not -30.
        game.env.prefs().SetInt("num_coins", c.start);
        heard.clear();
        if (c.op == Op::Buy) {
            coins.BuyCoins(c.amount);
        } else {
            coins.SpendCoins(c.amount);
        }
        EXPECT_EQ(game.env.prefs().GetInt("num_coins"), c.expected);
        EXPECT_EQ(CoinsSystem::Coins(), c.expected);
        // Exactly one announcement per call is expected, even when nothing changes: spending -50
        // from 30 still reports 30.
        EXPECT_EQ(heard, std::vector<int>{c.expected});
    }
    // The balance reaches the disk with the frame's commit.
    game.env.prefs().SetInt("num_coins", 10);
    coins.BuyCoins(5);
    game.env.Frame(0.0);
    game.env.Restart();
    EXPECT_EQ(game.env.prefs().GetInt("num_coins"), 15);
}

TEST_F(CoinsSystemTest, ListenersRunInSubscriptionOrderUntilRemovedOrTheirOwnerIsGone) {
    game.Configure({.initialCoins = 10});
    game.StartGame();
    CoinsSystem& coins = game.coins();
    std::vector<std::string> calls;
    // Subscribing alone calls nobody.
    const gf::ConnectionId first = coins.Subscribe([&calls](int n) { calls.push_back("first " + std::to_string(n)); });
    gf::GameObject& bar = game.env.world().CreateObject("CoinsBar");
    coins.Subscribe(&bar, [&calls](int n) { calls.push_back("bar " + std::to_string(n)); });
    EXPECT_TRUE(calls.empty());

    coins.BuyCoins(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 15", "bar 15"}));

    calls.clear();
    coins.Unsubscribe(first);
    gf::Destroy(bar);
    // A frame passes between the destruction and the next change, so the bar is gone when
    // SpendCoins announces.
    game.env.Frame(0.0);
    coins.SpendCoins(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(CoinsSystem::Coins(), 12);
}

}  // namespace
}  // namespace glintfall
