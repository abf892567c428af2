/*
 * Checks how pieces fall and refill, how collectables are made and collected, how a hint is found
 * and how a board is regenerated. Boards are written as text, one rule is run on them, and the
 * resulting text is compared. The fixture's random source is scripted and logs its draws, so the
 * order and number of draws are part of what is tested. A change that draws once more or in
 * another order shifts the later results.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace glintfall {
namespace {

using testing::Normalised;
using testing::RulesFixture;

// Refill draws: a roll of 0..99 for the collectable chance, then a colour index unless the piece
// became a collectable. With an empty script every roll is 0 and every colour is R.
TEST(Gravity, FallsThroughHolesAndStopsAboveStones) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    };
    // A stone splits its column. Pieces below it still fall, but new ones enter only from the top,
    // so "S / G / ." becomes "S / . / G". In the mixed board, column 0 closes its gap and gains
    // one R, column 1 stays as it is, and column 2 gains two.
    const std::vector<Case> cases{
        {"through a hole into the cell below", "G / _ / .", "R / _ / G"},
        {"stops above a stone; below it stays empty", "G / . / S / .", "R / G / S / ."},
        {"a column topped by a stone receives nothing", "S / G / .", "S / . / G"},
        {"holes and stones fixed, the rest compacts in order",
         "G B . / Y _ B / . S . / B . Y",
         "R B R / G _ R / Y S B / B . Y"},
        {"boosters, balls and collectables fall like blocks", "H o * / . . .", "R R R / H o *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture fx(c.before);
        fx.rules.ApplyGravity();
        EXPECT_EQ(fx.Text(), Normalised(c.after));
    }
}

TEST(Gravity, IceStaysWithTheCell) {
    // G passes through the iced empty cell to the bottom, and the ice stays in the middle row over
    // whichever piece lands there.
    RulesFixture fx("G / .~ / .");
    fx.rules.ApplyGravity();
    EXPECT_EQ(fx.Text(), Normalised("R / R~ / G"));
}

TEST(Gravity, ClearedCellsOfAColumnRefillFromAbove) {
    // Each pair in the script is a roll and a colour index. New pieces are drawn from the top cell
    // down, so indices 1, 2 and 3 give G, B and Y in that order.
    RulesFixture fx("R / G / G / G / B", {50, 1, 50, 2, 50, 3});
    ASSERT_EQ(fx.rules.Tap(1), BoardRules::TapOutcome::GroupCleared);
    BoardRecord record;
    fx.rules.ApplyGravity(&record);
    EXPECT_EQ(fx.Text(), Normalised("G / B / Y / R / B"));
    ASSERT_EQ(record.events.size(), 4u);
    EXPECT_EQ(record.events[0].kind, BoardEventKind::PieceFell);
    EXPECT_EQ(record.events[0].fromCell, 0);
    EXPECT_EQ(record.events[0].cell, 3);
    // New pieces start stacked above the board; each travels three cells like the falling one.
    for (int i = 1; i <= 3; ++i) {
        const BoardEvent& spawn = record.events[static_cast<std::size_t>(i)];
        EXPECT_EQ(spawn.kind, BoardEventKind::PieceSpawned);
        EXPECT_EQ(spawn.cell, i - 1);
        // The piece for cell 0 starts three rows above the board and the one for cell 2 starts one
        // row above it, so they keep their spacing while they drop.
        EXPECT_EQ(spawn.rowsAbove + (i - 1), 3);
    }
}

TEST(Gravity, RefillMakesCollectablesWhileMoreAreNeeded) {
    struct Case {
        const char* name;
        int chance;
        int needed;
        std::vector<int> script;
        const char* after;
        std::vector<std::pair<int, int>> draws;
    };
    // The roll is drawn for every new piece, even at chance 0 or once enough collectables exist;
    // only the colour draw is skipped when a collectable is made. In the last case a roll of 30
    // fails against a chance of 30, so index 2 gives B, then 29 passes and gives a collectable.
    const std::vector<Case> cases{
        {"chance 0 never makes one", 0, 5, {0, 1, 0, 1, 0, 1}, "G G G", {{0, 100}, {0, 4}, {0, 100}, {0, 4},
                                                                      {0, 100}, {0, 4}}},
        {"chance 100 until the goal's count is generated", 100, 2, {99, 99, 99, 1}, "* * G",
         {{0, 100}, {0, 100}, {0, 100}, {0, 4}}},
        {"the roll must be below the chance", 30, 5, {30, 2, 29, 50, 0}, "B * R", {{0, 100}, {0, 4}, {0, 100}, {0, 100},
                                                                           {0, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture fx(". . .", c.script);
        fx.level.collectableChance = c.chance;
        fx.level.goals = {std::make_shared<CollectBlockGoal>(BlockType::Collectable, c.needed)};
        fx.random.draws.clear();
        // Started again because the chance and the goal were changed after the fixture was built.
        fx.Start(". . .");
        // Only the draws made by ApplyGravity are to be compared.
        fx.random.draws.clear();
        fx.rules.ApplyGravity();
        EXPECT_EQ(fx.Text(), Normalised(c.after));
        EXPECT_EQ(fx.random.draws, c.draws);
    }
}

// The two collectables already laid out meet the goal of 2, so even a chance of 100 brings no more
// and both refills are colour blocks.
TEST(Gravity, CollectablesOnTheBoardAtSetupCountAsGenerated) {
    RulesFixture fx(". . / * *");
    fx.level.collectableChance = 100;
    fx.level.goals = {std::make_shared<CollectBlockGoal>(BlockType::Collectable, 2)};
    fx.Start(". . / * *");
    EXPECT_EQ(fx.rules.GeneratedCollectables(), 2);
    fx.rules.ApplyGravity();
    EXPECT_EQ(fx.Text(), Normalised("R R / * *"));
}

TEST(Collectables, CollectedOnlyAtTheBottomOfTheirColumn) {
    struct Case {
        const char* name;
        const char* before;
        bool collected;
        const char* after;
    };
    // Holes below a collectable do not hold it up, but any piece does, stones included. The
    // collected cell is left empty here, since this check does not refill, and ice on the cell
    // remains.
    const std::vector<Case> cases{
        {"lowest piece", "R / *", true, "R / ."},
        {"lowest piece above holes", "* / _ / _", true, ". / _ / _"},
        {"resting on a stone", "* / S", false, "* / S"},
        {"resting on a booster", "* / H", false, "* / H"},
        {"resting on a block", "* / R", false, "* / R"},
        {"iced cell at the bottom", "R / *~", true, "R / .~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture fx(c.before);
        BoardRecord record;
        EXPECT_EQ(fx.rules.CheckForCollectables(&record), c.collected);
        EXPECT_EQ(fx.Text(), Normalised(c.after));
        EXPECT_EQ(fx.rules.State().Collected(BlockType::Collectable), c.collected ? 1 : 0);
        EXPECT_EQ(fx.rules.State().score, c.collected ? 100 : 0);
        EXPECT_EQ(fx.rules.CurrentLimit(), 20);  // a collection uses no move
    }
}

TEST(Collectables, SettleRefillsCollectedCellsAndCountsTowardTheGoal) {
    RulesFixture fx("R / G / *");
    fx.level.goals = {std::make_shared<CollectBlockGoal>(BlockType::Collectable, 1)};
    fx.Start("R / G / *");
    // Collected on the first routine; its end check already sees the goal complete.
    EXPECT_EQ(fx.rules.Settle(), BoardRules::EndCheck::Won);
    EXPECT_EQ(fx.Text(), Normalised("R / R / G"));
    EXPECT_EQ(fx.rules.State().score, 100);
}

TEST(Hint, FindsAGroupThePlayerCanTap) {
    struct Case {
        const char* name;
        const char* position;
        std::vector<int> picks;
        bool found;
        std::vector<int> group;
    };
    // The found group starts with the picked cell, hence {1, 0} after a pick of 1. An iced cell
    // may be picked as long as the group has a free cell to tap. Because empty picks are not
    // counted, the board without pieces also shows that the search ends when there is nothing to
    // count.
    const std::vector<Case> cases{
        {"lone block, then a group", "R R / G B", {3, 1}, true, {1, 0}},
        {"empty picks do not count", "R R / . B", {2, 2, 0}, true, {0, 1}},
        {"partly iced group", "R~ R / G B", {0}, true, {0, 1}},
        {"group entirely under ice", "R~ R~ / G B", {}, false, {}},
        {"stones, balls and holes are no group", "S S / o o / _ _", {}, false, {}},
        {"a board without pieces", ". . / . .", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture fx(c.position, c.picks);
        std::vector<int> group;
        EXPECT_EQ(fx.rules.FindHint(group), c.found);
        EXPECT_EQ(group, c.group);
    }
    // Without a group the search stops at its hundredth counted pick.
    RulesFixture fx("R~ R~ / G B");
    std::vector<int> group;
    fx.rules.FindHint(group);
    // The empty script picks cell 0 every time. It holds an iced block, not an empty cell, so each
    // draw counts.
    EXPECT_EQ(fx.random.draws.size(), 100u);
}

TEST(Regeneration, ReplacesColourBlocksOnly) {
    // Column by column; every colour block gets a new piece, ice stays, empty cells stay empty.
    RulesFixture fx("R G * / H S o / _ B~ .", {50, 3, 50, 2, 50, 1});
    BoardRecord record;
    fx.rules.RegenerateLevel(&record);
    EXPECT_EQ(fx.Text(), Normalised("Y B * / H S o / _ G~ ."));
    EXPECT_EQ(fx.random.draws.size(), 6u);
    EXPECT_EQ(record.events.size(), 6u);  // a replacement and a new piece per colour block
}

TEST(Regeneration, MayBringCollectablesStillNeeded) {
    // The roll of 10 is below 50 and makes a collectable without a colour draw. The 90 fails, and
    // the 0 after it picks R.
    RulesFixture fx("R G / S S", {10, 90, 0});
    fx.level.collectableChance = 50;
    fx.level.goals = {std::make_shared<CollectBlockGoal>(BlockType::Collectable, 1)};
    fx.Start("R G / S S");
    fx.rules.RegenerateLevel();
    EXPECT_EQ(fx.Text(), Normalised("* R / S S"));
    EXPECT_EQ(fx.rules.GeneratedCollectables(), 1);
}

}  // namespace
}  // namespace glintfall
