/*
 * Checks what boosters do to a board: the cells they clear, how neighbouring boosters combine, how
 * a blast sets off further ones, and what placing one costs. Each case loads a position from
 * notation into a RulesFixture, taps or places, and compares the resulting text, with both sides
 * put through the same formatter. The BoardRecord filled by Tap gives the order and cause of
 * events, which the final board cannot show. Colour draws come from the fixture's script, so
 * results are repeatable.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace glintfall {
namespace {

using testing::Normalised;
using testing::RulesFixture;
using Outcome = BoardRules::TapOutcome;

// Keeps the firing events in the order they were recorded, so a position in the result can be
// compared with the chain numbers in the events.
std::vector<BoardEvent> Fired(const BoardRecord& record) {
    std::vector<BoardEvent> fired;
    for (const BoardEvent& event : record.events) {
        if (event.kind == BoardEventKind::BoosterFired) {
            fired.push_back(event);
        }
    }
    return fired;
}

// Patterns, combos and chains, checked on the board they leave (no gravity applied).
TEST(BoosterRules, PatternsAndCombos) {
    struct Case {
        const char* name;
        const char* before;
        int x, y;  // the tapped booster
        std::vector<int> script;
        const char* after;
    };
    // Combos are worked out for each booster from its own place. Two stacked horizontal bombs in
    // rows 2 and 3 clear rows 1 to 3 and 2 to 4, four rows in all. In the outweighing case the
    // tapped bomb has a horizontal bomb on its left and a vertical one on its right: it fires a
    // cross, the left one clears three rows, and the vertical one fires a cross too. Column 2 is
    // cleared to its ends only because the tapped bomb chose the cross.
    const std::vector<Case> cases{
        {"horizontal bomb leaves holes and collectables",
         "R _ H * G / B B Y B B", 2, 0, {},
         ". _ . * . / B B Y B B"},
        {"vertical bomb clears its column",
         "R V G / B Y B / G R Y", 1, 0, {},
         "R . G / B . B / G . Y"},
        {"two horizontal bombs one above the other clear four rows",
         "R G B Y R / G B Y R G / B Y H G B / Y R H B Y / R G B Y R / G B Y R G", 2, 2, {},
         "R G B Y R / . . . . . / . . . . . / . . . . . / . . . . . / G B Y R G"},
        {"two horizontal bombs side by side clear the same three rows",
         "R G B Y R / G B Y R G / B H H G B / Y R G B Y / R G B Y R", 1, 2, {},
         "R G B Y R / . . . . . / . . . . . / . . . . . / R G B Y R"},
        {"horizontal and vertical bombs each fire a cross",
         "R G B Y R / G B Y R G / B Y H V B / Y R G B Y / R G B Y R", 2, 2, {},
         "R G . . R / G B . . G / . . . . . / Y R . . Y / R G . . R"},
        {"a non-matching neighbour outweighs a matching one",
         "R G B Y R / G B Y R G / B H H V B / Y R G B Y / R G B Y R", 2, 2, {},
         "R G . . R / . . . . . / . . . . . / . . . . . / R G . . R"},
        {"top row bombs with a matching neighbour: the row above does not exist",
         "H H B Y / G B Y R / B Y R G", 0, 0, {},
         ". . . . / . . . . / B Y R G"},
        {"dynamite in a corner",
         "D G B Y / G B Y R / B Y R G / Y R G B", 0, 0, {},
         ". . B Y / . . Y R / B Y R G / Y R G B"},
        {"two touching dynamites clear five by five around each",
         "R G B Y R G B / G B Y R G B Y / B Y D D B Y R / Y R G B Y R G / R G B Y R G B", 2, 2, {},
         ". . . . . . B / . . . . . . Y / . . . . . . R / . . . . . . G / . . . . . . B"},
        {"colour bomb takes the drawn colour",
         "R G R / C R B / Y R G", 0, 1, {0},
         ". G . / . . B / Y . G"},
        {"colour bomb whose colour is absent destroys only itself",
         "R G R / C R G / Y R G", 0, 1, {2},
         "R G R / . R G / Y R G"},
        {"two colour bombs clear every colour block and keep the rest",
         "R G S / C C o / * D _ / B~ Y R", 0, 1, {},
         ". . S / . . o / * D _ / . . ."},
        {"booster under ice caught in a blast fires and loses its ice",
         "H R V~ / G B Y", 0, 0, {},
         ". . . / G B . "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture fx(c.before, c.script);
        BoardRecord record;
        const int cell = fx.Cell(c.x, c.y);
        ASSERT_TRUE(fx.rules.GetBoard().At(cell).IsBooster());
        EXPECT_EQ(fx.rules.Tap(cell, {}, &record), Outcome::BoosterFired);
        EXPECT_EQ(fx.Text(), Normalised(c.after));
        // Firing uses a move, even when only the booster itself goes.
        EXPECT_EQ(fx.rules.CurrentLimit(), 19);
    }
}

TEST(BoosterRules, ComboKindsAndScores) {
    RulesFixture fx("H R V~ / G B Y");
    BoardRecord record;
    fx.rules.Tap(0, {}, &record);
    const auto fired = Fired(record);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].combo, BombComboType::None);
    EXPECT_EQ(fired[1].cell, 2);
    // chainParent is the chain number of the booster whose blast set this one off: 0 is the tapped
    // horizontal bomb.
    EXPECT_EQ(fired[1].chainParent, 0);
    // Four pieces and the ice at 10 each.
    EXPECT_EQ(record.scoreGained, 50);
    EXPECT_EQ(fx.rules.State().Collected(BlockerType::Ice), 1);
    EXPECT_EQ(fx.rules.State().Collected(BlockType::Block1), 1);
}

TEST(BoosterRules, ChainResolvesEachBoosterWithTheBoardAsItStood) {
    // The horizontal bomb's row reaches the vertical bomb beside it; that one still sees the
    // horizontal bomb (a cross, not a line) and its column reaches a dynamite that still sees its
    // neighbour, so both dynamites go five by five.
    RulesFixture fx(
        "R G B Y R G B / G B H V G B R / B Y R G B Y R / Y R G B Y R G / "
        "R G B Y R G B / G B Y D D B R / B Y R G B Y R");
    BoardRecord record;
    EXPECT_EQ(fx.rules.Tap(fx.Cell(2, 1), {}, &record), Outcome::BoosterFired);
    EXPECT_EQ(fx.Text(), Normalised("R G . . R G B / . . . . . . . / B Y . . B Y R / Y . . . . . . / "
                                    "R . . . . . . / G . . . . . . / B . . . . . ."));
    const auto fired = Fired(record);
    ASSERT_EQ(fired.size(), 4u);
    // Each entry holds the cell, the combo and the chain parent. The tapped bomb has no parent and
    // so carries -1; each later booster is set off by the one just before it.
    const std::vector<std::tuple<int, BombComboType, int>> expected{
        {fx.Cell(2, 1), BombComboType::NonMatching, -1},
        {fx.Cell(3, 1), BombComboType::NonMatching, 0},
        {fx.Cell(3, 5), BombComboType::Matching, 1},
        {fx.Cell(4, 5), BombComboType::Matching, 2},
    };
    for (std::size_t i = 0; i < fired.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fired[i].chain, static_cast<int>(i));
        EXPECT_EQ(fired[i].cell, std::get<0>(expected[i]));
        EXPECT_EQ(fired[i].combo, std::get<1>(expected[i]));
        EXPECT_EQ(fired[i].chainParent, std::get<2>(expected[i]));
    }
    // The board has 7 * 7 = 49 cells and 14 keep their piece: five each in rows 0 and 2, and one
    // each in rows 3 to 6. The other 35 score 10 apiece, counted once even where blasts overlap.
    EXPECT_EQ(record.scoreGained, 35 * 10);
}

TEST(BoosterRules, DeepestChainIsDestroyedFirst) {
    // The lower bomb resolves inside the upper one's blast; its rows go before the upper's own.
    RulesFixture fx("R G B / G H Y / B H G / Y R B");
    BoardRecord record;
    fx.rules.Tap(fx.Cell(1, 1), {}, &record);
    // Cells are numbered y * 3 + x on this board, so 6, 7, 8 is row 2. A piece reported twice
    // where the two blasts overlap would make the list longer than the 12 cells and fail the
    // comparison.
    std::vector<int> order;
    for (const BoardEvent& event : record.events) {
        if (event.kind == BoardEventKind::PieceDestroyed) {
            order.push_back(event.cell);
            EXPECT_EQ(event.cause, DestroyCause::Blast);
        }
    }
    // Lower bomb: rows 2, 1, 3. Upper bomb: rows 1, 0, 2 - only row 0 is new.
    EXPECT_EQ(order, (std::vector<int>{6, 7, 8, 3, 4, 5, 9, 10, 11, 0, 1, 2}));
}

TEST(BoosterRules, ColourBombDrawsItsColourWhenItResolves) {
    // The scripted 1 picks the second of the level's four colours, Block2, written G. The log must
    // hold exactly one draw, from 0 up to but not including 4, which also shows that setting up
    // and starting the fixture draw nothing.
    RulesFixture fx("C R G / B Y R", {1});
    BoardRecord record;
    fx.rules.Tap(0, {}, &record);
    EXPECT_EQ(fx.random.draws, (std::vector<std::pair<int, int>>{{0, 4}}));
    ASSERT_EQ(Fired(record).size(), 1u);
    EXPECT_EQ(Fired(record)[0].color, BlockType::Block2);
    EXPECT_EQ(fx.Text(), Normalised(". R . / B Y R"));
}

TEST(BoosterRules, PlacingABoosterUsesNoMove) {
    struct Case {
        const char* name;
        int cell;
        BoardRules::PlaceOutcome outcome;
        const char* after;
    };
    // Ignored and Cancelled leave the same board behind and differ in what the caller does with
    // booster mode, so the outcome is checked as well as the text. Cell numbers run row by row: 3
    // is the stone and 4 the empty cell.
    const std::vector<Case> cases{
        {"colour block becomes the booster", 0, BoardRules::PlaceOutcome::Placed, "D G~ H / S . R"},
        {"ice keeps booster mode", 1, BoardRules::PlaceOutcome::Ignored, "R G~ H / S . R"},
        {"a booster keeps booster mode", 2, BoardRules::PlaceOutcome::Ignored, "R G~ H / S . R"},
        {"a stone cancels it", 3, BoardRules::PlaceOutcome::Cancelled, "R G~ H / S . R"},
        {"an empty cell cancels it", 4, BoardRules::PlaceOutcome::Cancelled, "R G~ H / S . R"},
    };
    {
        // Before play starts the board takes no press: nothing placed, booster mode unchanged.
        RulesFixture fx("R G~ H / S . R");
        // A second set of rules over the fixture's level, set up but not started; the fixture's
        // own rules have already had StartGame called.
        BoardRules idle(fx.level, fx.config, fx.random);
        idle.Setup();
        EXPECT_EQ(idle.PlaceBooster(0, BoosterType::Dynamite), BoardRules::PlaceOutcome::Ignored);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case, so the dynamite placed in the first one cannot affect the
        // rest.
        RulesFixture fx("R G~ H / S . R");
        EXPECT_EQ(fx.rules.PlaceBooster(c.cell, BoosterType::Dynamite), c.outcome);
        EXPECT_EQ(fx.Text(), Normalised(c.after));
        EXPECT_EQ(fx.rules.CurrentLimit(), 20);
        EXPECT_EQ(fx.rules.State().score, 0);
    }
}

}  // namespace
}  // namespace glintfall
