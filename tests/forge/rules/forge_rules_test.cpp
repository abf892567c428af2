/*
 * Checks the forge's rules as plain functions and data, with no engine, scene or store. The timer
 * rules turn a saved start and the current time into elapsed milliseconds, then into remaining
 * seconds, readiness and progress. The journeyman rules pick durations, levels and rewards from
 * lists that may be shorter than the saved numbers expect. The last tests cover the form of the
 * saved reward and the faults that configuration validation reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/json_reader.h"
#include "forge/rules/forge_configuration.h"
#include "forge/rules/idle_timer_rules.h"
#include "forge/rules/journeyman_rules.h"

namespace glintfall {
namespace {

constexpr int64_t kMs = idle_timer::kTicksPerMillisecond;

// Hours and minutes are cut off, and only the seconds left over are rounded, with no carry. So
// 3599.7 gives 59 minutes and 59.7 seconds, shown as "59m 60s". Hours are left out when zero,
// minutes never are, and seconds take at least two digits.
TEST(IdleTimerRulesTest, TimeTexts) {
    struct Case {
        float seconds;
        const char* text;
    };
    const std::vector<Case> cases{
        {3600.0f, "1h 0m 00s"}, {3599.7f, "59m 60s"}, {65.0f, "1m 05s"},  {3725.4f, "1h 2m 05s"},
        {42.2f, "0m 42s"},      {59.6f, "0m 60s"},    {0.0f, "0m 00s"},   {36000.0f, "10h 0m 00s"},
        {0.4f, "0m 00s"},       {7199.5f, "1h 59m 60s"},
    };
    for (const Case& c : cases) EXPECT_EQ(idle_timer::TimeToString(c.seconds), c.text) << c.seconds;
}

// Ready means that less than zero seconds remain. With 5000 ms elapsed, a duration of 5000 leaves
// exactly 0 and is not ready, while 4999 leaves -0.001 and is.
TEST(IdleTimerRulesTest, ReadinessAndElapsedTime) {
    const int64_t now = 639'000'000'000'000'000;
    struct Case {
        const char* name;
        uint64_t start;
        float durationMs;
        bool ready;
    };
    const std::vector<Case> cases{
        {"never started", 0, 3'600'000.0f, true},
        {"exactly elapsed is not ready", static_cast<uint64_t>(now - 5000 * kMs), 5000.0f, false},
        {"one millisecond less is", static_cast<uint64_t>(now - 5000 * kMs), 4999.0f, true},
        {"half way", static_cast<uint64_t>(now - 1000 * kMs), 2000.0f, false},
        // The clock was set back behind the start: no time has passed, nothing finishes at once.
        {"start in the future", static_cast<uint64_t>(now + 3600 * 1000 * kMs), 1000.0f, false},
        {"start far in the future", static_cast<uint64_t>(now) * 2, 1.0f, false},
    };
    for (const Case& c : cases) {
        const uint64_t elapsed = idle_timer::ElapsedMilliseconds(c.start, now);
        EXPECT_EQ(idle_timer::IsReady(idle_timer::RemainingSeconds(c.durationMs, elapsed)), c.ready) << c.name;
    }
    // A start only ten ticks ahead gives 0 as well. A plain unsigned subtraction would wrap round
    // to a huge elapsed time and finish every timer.
    EXPECT_EQ(idle_timer::ElapsedMilliseconds(static_cast<uint64_t>(now + 10), now), 0u);
    // Truncating: 1.9999 ms elapsed reads as 1.
    EXPECT_EQ(idle_timer::ElapsedMilliseconds(static_cast<uint64_t>(now - 2 * kMs + 1), now), 1u);
}

// Progress is elapsed time over duration, capped at 1: 500 of 2000 gives 0.25 and 9000 of 2000
// gives 1. A duration close to zero on either side counts as complete, so nothing is divided by
// it.
TEST(IdleTimerRulesTest, Progress) {
    EXPECT_FLOAT_EQ(idle_timer::Progress(0.005f, 0), 1.0f);
    EXPECT_FLOAT_EQ(idle_timer::Progress(-0.005f, 0), 1.0f);
    EXPECT_FLOAT_EQ(idle_timer::Progress(2000.0f, 500), 0.25f);
    EXPECT_FLOAT_EQ(idle_timer::Progress(2000.0f, 9000), 1.0f);
    EXPECT_FLOAT_EQ(idle_timer::Progress(2000.0f, 0), 0.0f);
}

// Levels read as number, price and pool level, so level 1 reaches one pool entry and level 2 all
// three. TimeBooster5 has no icon on purpose, for the test of a missing picture.
JourneymanData Data() {
    JourneymanData d;
    d.rewardsPool = {{JourneymanReward::Coins, 50}, {JourneymanReward::Dynamite, 2}, {JourneymanReward::TimeBooster5, 1}};
    d.timePeriods = {1000, 2000, 3000};
    d.levels = {{1, 0, 1}, {2, 100, 3}};
    d.rewardIcons = {{7, "UI/Coins"}, {5, "Game/Dynamite"}};
    return d;
}

// The index is held inside the list: -1 takes the first entry, 3 and 50 take the last. An empty
// list gives 0 rather than a read out of bounds.
TEST(JourneymanRulesTest, DurationsUseTheLastEntryOnceUsedUp) {
    const JourneymanData d = Data();
    const std::vector<std::pair<int, int>> cases{{0, 1000}, {1, 2000}, {2, 3000}, {3, 3000}, {50, 3000}, {-1, 1000}};
    for (auto [n, ms] : cases) EXPECT_EQ(d.SearchDuration(n), ms) << n;
    JourneymanData one = d;
    one.timePeriods = {90'000};
    for (int n : {0, 1, 7}) EXPECT_EQ(one.SearchDuration(n), 90'000);
    one.timePeriods.clear();
    EXPECT_EQ(one.SearchDuration(0), 0);
}

// Saved levels are indexes from 0 while lvl counts from 1, so LevelData(0) is level 1 and index 1
// is the last. An index outside the list gives an empty result, which callers must check before
// use.
TEST(JourneymanRulesTest, LevelsAndDrawsStayInsideTheirLists) {
    const JourneymanData d = Data();
    EXPECT_EQ(d.LevelData(0)->lvl, 1);
    EXPECT_EQ(d.NextLevelData(0)->levelPrice, 100);
    EXPECT_FALSE(d.NextLevelData(1));
    EXPECT_FALSE(d.LevelData(2));  // a level list shortened under a saved level
    EXPECT_FALSE(d.LevelData(-1));

    // Level 1 finds only the first entry whatever the source draws; level 2 any of three.
    std::vector<int> seen;
    // Takes the place of the random source. It notes the width of the range asked for and returns
    // the highest value allowed; max itself is excluded, so a range of 0 to 3 picks entry 2.
    const auto record = [&seen](int min, int max) {
        seen.push_back(max - min);
        return max - 1;
    };
    EXPECT_EQ(d.DetermineReward(*d.LevelData(0), record)->rewardType, JourneymanReward::Coins);
    EXPECT_EQ(d.DetermineReward(*d.LevelData(1), record)->rewardType, JourneymanReward::TimeBooster5);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    // A pool level past the pool is clamped rather than read out of bounds.
    EXPECT_EQ(d.DetermineReward({3, 0, 9}, [](int, int max) { return max - 1; })->rewardType,
              JourneymanReward::TimeBooster5);

    // The unlock picture is that of entry poolLevel - 1 of the next level.
    EXPECT_FALSE(d.UnlockIcon(*d.LevelData(1)));  // TimeBooster5 has no picture here
    // Pool level 1 points to entry 0, Coins, whose number 7 is the key in rewardIcons. Pool level
    // 2 points to entry 1, Dynamite, with key 5.
    EXPECT_EQ(*d.UnlockIcon(*d.LevelData(0)), "UI/Coins");
    EXPECT_EQ(*d.UnlockIcon({2, 0, 2}), "Game/Dynamite");
}

// These strings are the keys under which the player's stock is saved, so changing one would cut
// players off from what they own. A number past the last reward, such as 8, gives an empty key.
TEST(JourneymanRulesTest, InventoryKeys) {
    const std::vector<std::pair<JourneymanReward, const char*>> cases{
        {JourneymanReward::TimeBooster1, "timeBooster1PPK"}, {JourneymanReward::TimeBooster5, "timeBooster5PPK"},
        {JourneymanReward::TimeBooster10, "timeBooster10PPK"}, {JourneymanReward::HorizontalBomb, "num_boosters_0"},
        {JourneymanReward::VerticalBomb, "num_boosters_1"},   {JourneymanReward::Dynamite, "num_boosters_2"},
        {JourneymanReward::ColorBomb, "num_boosters_3"},      {JourneymanReward::Coins, "num_coins"},
    };
    for (auto [type, key] : cases) EXPECT_EQ(InventoryKey(type), key);
    EXPECT_EQ(InventoryKey(static_cast<JourneymanReward>(8)), "");
}

TEST(JourneymanRulesTest, SavedRewardReadsBackAndKnowsItsSearch) {
    const SavedJourneymanReward saved{{JourneymanReward::Dynamite, 2}, 4};
    const auto back = SavedJourneymanReward::FromJson(saved.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->item, saved.item);
    EXPECT_TRUE(back->BelongsTo(4));
    EXPECT_FALSE(back->BelongsTo(5));  // given already: the counter moved on in the same frame
    // A record without a search number is still accepted and matches the counter asked about, so
    // its reward is not lost.
    const auto legacy = SavedJourneymanReward::FromJson(R"({"rewardType": 7, "count": 50})");
    ASSERT_TRUE(legacy);
    EXPECT_TRUE(legacy->BelongsTo(9));
    // A saved reward names its type by number only, from 0 to 7. The word "Coins", valid in the
    // configuration's pool, is refused here, as are a missing type and text that breaks off.
    for (const char* bad : {"", "[]", "{\"rewardType\": 8, \"count\": 1}", "{\"rewardType\": -1, \"count\": 1}",
                            "{\"count\": 1}", "{\"rewardType\": \"Coins\", \"count\": 1}", "{\"rewardType\": 1"})
        EXPECT_FALSE(SavedJourneymanReward::FromJson(bad)) << bad;
}

// Reading and validating are separate: this text parses although its values are wrong, and
// Validate then lists all six faults in a fixed order instead of stopping at the first. The shared
// timer id 5 matters because timers save under their id, so two with the same one would overwrite
// each other's state.
TEST(ForgeConfigurationTest, ShippedAssetReadsAndValidates) {
    gf::JsonReader reader;
    ForgeConfiguration config;
    const std::string text = R"({"journeyman": {"timePeriods": [], "rewardsPool": [{"rewardType": "Coins", "count": 0}],
        "levels": [{"lvl": 1, "levelPrice": 0, "poolLevel": 2}]},
        "journeymanTimerId": 5,
        "machines": [{"name": "A", "rewardBoosterType": 4, "timeWallTimeInMs": 0, "timerId": 5}]})";
    ASSERT_TRUE(reader.Parse(text, config, "test"));
    const std::vector<std::string> faults = config.Validate();
    const std::vector<std::string> expected{
        "journeyman.timePeriods is empty", "journeyman.levels[0].poolLevel 2 is outside 1..1",
        "journeyman.rewardsPool[0].count is not positive", "machines[0].rewardBoosterType 4 is not a booster",
        "machines[0].timeWallTimeInMs is 0", "machines[0].timerId 5 is used by another timer"};
    EXPECT_EQ(faults, expected);
}

}  // namespace
}  // namespace glintfall
