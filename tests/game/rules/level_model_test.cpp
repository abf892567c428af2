/*
 * Checks the level data and its rules with no UI: the tally's reset, goal completion and wording,
 * validation messages, and the board that a level lays out. MakeLevel turns notation into a valid
 * level, and the tests then change single fields before handing it to ValidateLevel or BoardRules.
 * The validation test ties the two together, since Setup must refuse a broken level with the very
 * problems ValidateLevel lists. Random choices come from a script where the exact draw matters.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game/common/game_state.h"
#include "game/common/goal.h"
#include "game/common/level.h"

namespace glintfall {
namespace {

using testing::MakeLevel;

TEST(GameState, ResetLeavesEveryKindAtZero) {
    GameState state;
    state.score = 450;
    state.collectedBlocks[BlockType::Block3] = 7;
    // With the key gone, a Reset that only zeroed the entries present would leave the map one
    // short, and the size check below would fail.
    state.collectedBlockers.erase(BlockerType::Ice);
    state.Reset();
    EXPECT_EQ(state.score, 0);
    // The fatal form stops the test here when a kind is missing, before at() can throw on an
    // absent key.
    ASSERT_EQ(state.collectedBlocks.size(), static_cast<std::size_t>(kBlockTypeCount));
    ASSERT_EQ(state.collectedBlockers.size(), static_cast<std::size_t>(kBlockerTypeCount));
    for (const auto& [type, count] : state.collectedBlocks) {
        EXPECT_EQ(count, 0) << ToString(type);
    }
    EXPECT_EQ(state.collectedBlockers.at(BlockerType::Ice), 0);
    EXPECT_EQ(state.collectedBlocks.at(BlockType::Collectable), 0);
}

// Goals are tested on both sides of the tally: a score of 500 completes a goal of 500 but not one
// of 501, so reaching the amount exactly is enough. The same pairs follow for blocks (4 against 5)
// and ice (2 against 3).
TEST(Goal, CompletionAndTextForm) {
    GameState state;
    state.score = 500;
    state.collectedBlocks[BlockType::Block3] = 4;
    state.collectedBlockers[BlockerType::Ice] = 2;

    struct Case {
        std::shared_ptr<Goal> goal;
        bool complete;
        std::string text;
    };
    const std::vector<Case> cases{
        {std::make_shared<ReachScoreGoal>(500), true, "Reach 500 points"},
        {std::make_shared<ReachScoreGoal>(501), false, "Reach 501 points"},
        {std::make_shared<CollectBlockGoal>(BlockType::Block3, 4), true, "Collect 4 Block3"},
        {std::make_shared<CollectBlockGoal>(BlockType::Block3, 5), false, "Collect 5 Block3"},
        {std::make_shared<CollectBlockGoal>(BlockType::Collectable, 0), true, "Collect 0 Collectable"},
        {std::make_shared<CollectBlockerGoal>(BlockerType::Ice, 2), true, "Collect 2 Ice"},
        {std::make_shared<CollectBlockerGoal>(BlockerType::Ice, 3), false, "Collect 3 Ice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.goal->IsComplete(state), c.complete);
        EXPECT_EQ(c.goal->ToString(), c.text);
    }
    // Amount 0 holds from a fresh tally.
    EXPECT_TRUE(CollectBlockGoal(BlockType::Block9, 0).IsComplete(GameState{}));
}

// Only the two collectable goals count, 3 + 2 = 5; the 10 blocks and the 100 points must not leak
// into the sum.
TEST(Level, NeededCollectablesAddsEveryCollectableGoal) {
    Level level = MakeLevel("R G");
    level.goals = {std::make_shared<CollectBlockGoal>(BlockType::Collectable, 3),
                   std::make_shared<CollectBlockGoal>(BlockType::Block1, 10),
                   std::make_shared<CollectBlockGoal>(BlockType::Collectable, 2),
                   std::make_shared<ReachScoreGoal>(100)};
    EXPECT_EQ(level.NeededCollectables(), 5);
}

TEST(Level, ValidationNamesWhatStopsSetup) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Each edits the level it is given in place.
        void (*breakIt)(Level&);
        const char* expected;  // part of the message
    };
    // The indexes and counts in the messages follow from the 2 x 2 level built in the loop: four
    // tiles, so pop_back leaves 3 of 4, and four colours, so one pushed at the back gets index 4.
    // Changing that notation or MakeLevel's colours means changing these texts too.
    const std::vector<Case> cases{
        {"short tiles", [](Level& l) { l.tiles.pop_back(); }, "tiles has 3 entries, expected 4"},
        {"missing tile", [](Level& l) { l.tiles[1] = nullptr; }, "tiles[1] is missing"},
        {"plain tile", [](Level& l) { l.tiles[2] = std::make_shared<LevelTile>(); }, "tiles[2] is neither"},
        {"block type out of range",
         [](Level& l) { l.tiles[0] = std::make_shared<BlockTile>(static_cast<BlockType>(40)); },
         "tiles[0].type is not a block type"},
        {"booster type out of range",
         [](Level& l) { l.tiles[0] = std::make_shared<BoosterTile>(static_cast<BoosterType>(-1)); },
         "tiles[0].type is not a booster type"},
        {"no colours", [](Level& l) { l.availableColors.clear(); }, "availableColors is empty"},
        {"colour out of range", [](Level& l) { l.availableColors.push_back(static_cast<ColorBlockType>(24)); },
         "availableColors[4] is out of range"},
        {"score3 zero", [](Level& l) { l.score3 = 0; }, "score3 must be greater than 0"},
        {"missing booster key", [](Level& l) { l.availableBoosters.erase(BoosterType::Dynamite); },
         "availableBoosters lacks Dynamite"},
        {"zero width", [](Level& l) { l.width = 0; }, "width and height must be positive"},
        {"wider than the screen", [](Level& l) { l.width = 21; }, "width and height 21 x 2 are larger than the game can show"},
        {"taller than the screen", [](Level& l) { l.height = 300; }, "at most 20 x 20"},
        {"missing goal", [](Level& l) { l.goals.push_back(nullptr); }, "goals[0] is missing"},
        {"goal block type out of range",
         [](Level& l) { l.goals.push_back(std::make_shared<CollectBlockGoal>(static_cast<BlockType>(29), 1)); },
         "goals[0].blockType is out of range"},
        {"award type out of range", [](Level& l) { l.awardedBoosterType = static_cast<BoosterType>(9); },
         "awardedBoosterType is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh level, checked as valid before it is broken, so a problem found
        // afterwards comes from this case's edit alone.
        Level level = MakeLevel("R G / B Y");
        EXPECT_TRUE(ValidateLevel(level).empty());
        c.breakIt(level);
        const auto problems = ValidateLevel(level);
        ASSERT_FALSE(problems.empty());
        // One edit may cause several problems, for example a width of 21 also no longer matches
        // the four tiles, so the expected text may stand in any entry and not just the first.
        bool found = false;
        for (const auto& problem : problems) {
            found = found || problem.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << problems.front();

        // A level that fails validation is not laid out and takes no tap.
        GameConfiguration config = testing::MakeConfig();
        // The generator's values do not matter here, as Setup has to fail for every case.
        SeededRandom random(1);
        BoardRules rules(level, config, random);
        std::vector<std::string> reported;
        EXPECT_FALSE(rules.Setup(&reported));
        // Compares the whole lists, so Setup must report the same problems in the same order as
        // ValidateLevel.
        EXPECT_EQ(reported, problems);
        // Starting the game first makes the ignored tap below a result of the failed setup, not of
        // a game that was never started.
        rules.StartGame();
        EXPECT_EQ(rules.Tap(0), BoardRules::TapOutcome::Ignored);
    }
}

// The first tile is swapped for a random block after parsing, so Setup has to draw its colour,
// while the other five cells must come out as written.
TEST(Level, SetupLaysOutTiles) {
    Level level = MakeLevel("R H~ * / S _ o");
    level.tiles[0] = std::make_shared<BlockTile>(BlockType::RandomBlock);
    level.goals = {std::make_shared<CollectBlockGoal>(BlockType::Collectable, 3)};
    GameConfiguration config = testing::MakeConfig();
    testing::ScriptedRandom random({2});
    BoardRules rules(level, config, random);
    ASSERT_TRUE(rules.Setup());
    // The random block took colour index 2 of the level's four: Block3.
    EXPECT_EQ(FormatBoard(rules.GetBoard()), "B H~ * / S _ o");
    // Exactly one draw is allowed, with an exclusive upper bound of 4 for the four available
    // colours. A second draw would be logged here even though the script had run out.
    EXPECT_EQ(random.draws, (std::vector<std::pair<int, int>>{{0, 4}}));
    // A booster tile with ice is a booster under ice; the collectable already there counts.
    EXPECT_TRUE(rules.GetBoard().HasIce(1));
    EXPECT_EQ(rules.GeneratedCollectables(), 1);
    EXPECT_EQ(rules.NeededCollectables(), 3);
}

}  // namespace
}  // namespace glintfall
