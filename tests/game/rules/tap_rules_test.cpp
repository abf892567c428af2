/*
 * Plays taps on small boards written as text, then compares the board, the tally, the limit and
 * the recorded events. Most tests build a RulesFixture, which is ready to play, and call Tap on
 * it; those that build their own BoardRules must call Setup and StartGame first. Tap clears cells
 * but leaves the gaps, and Settle afterwards reports whether the level has ended. Random choices
 * come from a script, so the tests can also check which draws were made. The penalty tests lower
 * the limit with BeginPenalty and StepPenalty and show which later call ends the level.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace glintfall {
namespace {

using testing::Normalised;
using testing::RulesFixture;
using Outcome = BoardRules::TapOutcome;

// Keeps the events in the order they were recorded, so callers can rely on index 0 being the first
// of that kind.
std::vector<BoardEvent> EventsOf(const BoardRecord& record, BoardEventKind kind) {
    std::vector<BoardEvent> found;
    for (const BoardEvent& event : record.events) {
        if (event.kind == kind) {
            found.push_back(event);
        }
    }
    return found;
}

TEST(MatchFinder, FillsDepthFirstInNeighbourOrder) {
    // Cells are numbered row by row, so on this board of width 3 the cell (x, y) is 3 * y + x:
    // (1,0) is 1 and (1,2) is 7.
    const Board board = testing::ParseOrFail("R R~ G / R G G / R R G");
    MatchFinder finder;
    std::vector<int> group;
    finder.GetMatches(board, board.Index(1, 0), group);
    // From (1,0): left (0,0); from there down (0,1), (0,2), then right (1,2). Ice splits nothing.
    EXPECT_EQ(group, (std::vector<int>{1, 0, 3, 6, 7}));

    std::vector<int> lone;
    // Equal colours that meet only at a corner do not connect, and a block without a partner gives
    // an empty list, not a list of one.
    finder.GetMatches(testing::ParseOrFail("R G / G R"), 0, lone);
    EXPECT_TRUE(lone.empty());

    // Cells already listed stay once: a second fill of the same group adds nothing.
    finder.GetMatches(board, board.Index(0, 2), group);
    EXPECT_EQ(group.size(), 5u);
}

TEST(TapRules, GroupTouchingIcedBlockOfItsColour) {
    RulesFixture fx("R R~ G / G G B");
    BoardRecord record;
    EXPECT_EQ(fx.rules.Tap(0, {}, &record), Outcome::GroupCleared);
    EXPECT_EQ(fx.Text(), Normalised(". . G / G G B"));
    EXPECT_EQ(fx.rules.State().Collected(BlockerType::Ice), 1);
    // The iced block is counted both as a block and, one line up, as ice.
    EXPECT_EQ(fx.rules.State().Collected(BlockType::Block1), 2);
    // Two blocks and the ice, 10 each.
    EXPECT_EQ(record.scoreGained, 30);
    EXPECT_EQ(fx.rules.State().score, 30);
    // The fixture starts with a limit of 20, and clearing a group costs one move whatever its
    // size.
    EXPECT_EQ(fx.rules.CurrentLimit(), 19);
    ASSERT_EQ(record.events.size(), 3u);
    EXPECT_EQ(record.events[0].kind, BoardEventKind::PieceDestroyed);
    EXPECT_EQ(record.events[1].kind, BoardEventKind::IceBroken);
    // At cell 1 the ice is reported before the other event of that cell, so the order of the
    // record matters as well as its content.
    EXPECT_EQ(record.events[1].cell, 1);
    EXPECT_EQ(record.events[2].cell, 1);
}

TEST(TapRules, StoneBesideTwoGroupPiecesIsScoredOnce) {
    RulesFixture fx("R S / R R / G B");
    fx.config.tileScoreOverrides = {std::make_shared<BlockScore>(BlockType::Stone, 50)};
    // The score override is set after fx.rules was built, so the test plays a second BoardRules
    // made from the changed configuration and sharing the fixture's level and random source.
    BoardRules rules(fx.level, fx.config, fx.random);
    rules.Setup();
    // LoadPosition comes after Setup, so the known position replaces whatever Setup laid out.
    rules.LoadPosition(testing::ParseOrFail("R S / R R / G B"));
    rules.StartGame();
    BoardRecord record;
    EXPECT_EQ(rules.Tap(0, {}, &record), Outcome::GroupCleared);
    EXPECT_EQ(FormatBoard(rules.GetBoard()), Normalised(". . / . . / G B"));
    // The stone at cell 1 touches the group at cells 0 and 3. Counted once per neighbour it would
    // bring 100; the total of 80 shows that it is counted once.
    EXPECT_EQ(record.scoreGained, 3 * 10 + 50);
    EXPECT_EQ(rules.State().Collected(BlockType::Stone), 1);
    const auto destroyed = EventsOf(record, BoardEventKind::PieceDestroyed);
    ASSERT_EQ(destroyed.size(), 4u);
    // The stone comes first in the record, ahead of the three blocks of the group, and carries its
    // own cause and the overridden score.
    EXPECT_EQ(destroyed[0].cell, 1);
    EXPECT_EQ(destroyed[0].cause, DestroyCause::NextToGroup);
    EXPECT_EQ(destroyed[0].score, 50);
}

TEST(TapRules, BallsAndStonesNextToTheGroupOnly) {
    // The ball under ice goes, its ice stays; the stone two cells away stays.
    RulesFixture fx("o~ R R G S / B B Y G B");
    EXPECT_EQ(fx.rules.Tap(1), Outcome::GroupCleared);
    EXPECT_EQ(fx.Text(), Normalised(".~ . . G S / B B Y G B"));
    EXPECT_EQ(fx.rules.State().Collected(BlockType::Ball), 1);
    // Ice over a block of the group breaks with that block, but ice over a ball beside the group
    // does not. The ball is therefore counted while the ice count stays 0.
    EXPECT_EQ(fx.rules.State().Collected(BlockerType::Ice), 0);
}

TEST(TapRules, TapsThatDoNothing) {
    struct Case {
        const char* name;
        const char* position;
        int cell;
        Outcome outcome;
    };
    // NoGroup is kept for a free block without an equal neighbour; the cells that cannot start a
    // group at all give Ignored. Cell 4 is one past the last cell of a 2 by 2 board.
    const std::vector<Case> cases{
        {"lone block", "R G / G R", 0, Outcome::NoGroup},
        {"iced block of a group", "R~ R / G B", 0, Outcome::Ignored},
        {"iced booster", "H~ R / G B", 0, Outcome::Ignored},
        {"two stones", "S S / G B", 0, Outcome::Ignored},
        {"two balls", "o o / G B", 0, Outcome::Ignored},
        {"two holes", "_ _ / G B", 0, Outcome::Ignored},
        {"two collectables", "* * / G B", 0, Outcome::Ignored},
        {"no piece", ". R / G B", 0, Outcome::Ignored},
        {"outside the board", "R R / G B", 4, Outcome::Ignored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture fx(c.position);
        BoardRecord record;
        EXPECT_EQ(fx.rules.Tap(c.cell, {}, &record), c.outcome);
        EXPECT_EQ(fx.Text(), Normalised(c.position));
        // A tap without effect must be free: no move is spent, nothing is recorded and no random
        // number is drawn, which would shift later draws.
        EXPECT_EQ(fx.rules.CurrentLimit(), 20);
        EXPECT_TRUE(record.events.empty());
        EXPECT_TRUE(fx.random.draws.empty());
    }
    // The iced cell's neighbour can still take the whole group, ice included.
    RulesFixture fx("R~ R / G B");
    EXPECT_EQ(fx.rules.Tap(1), Outcome::GroupCleared);
    EXPECT_EQ(fx.Text(), Normalised(". . / G B"));
}

TEST(TapRules, NoTapBeforeStartOrAfterTheEnd) {
    RulesFixture fx("R R / G B", {}, 1);
    // One pair brings far less than 1000 points, so the end reported below has to come from the
    // limit and not from a met goal.
    fx.level.goals = {std::make_shared<ReachScoreGoal>(1000)};
    // The fixture is ready to play once built; going through Setup and LoadPosition again leaves
    // the rules waiting for StartGame.
    fx.rules.Setup();
    fx.rules.LoadPosition(testing::ParseOrFail("R R / G G"));
    EXPECT_EQ(fx.rules.Tap(0), Outcome::Ignored);  // not started
    fx.rules.StartGame();
    EXPECT_EQ(fx.rules.Tap(0), Outcome::GroupCleared);
    EXPECT_EQ(fx.rules.Settle(), BoardRules::EndCheck::OutOfLimit);
    // The two G in the bottom row form a valid group, so the tap is refused only because the level
    // is over.
    EXPECT_EQ(fx.rules.Tap(2), Outcome::Ignored);
}

TEST(TapRules, BoosterEarnedByGroupSize) {
    struct Case {
        int size;
        std::vector<int> script;
        const char* booster;  // notation of the cell after the tap
        std::vector<std::pair<int, int>> draws;
    };
    // A group of 4 earns nothing and draws nothing. From 5 upwards one draw is made even when a
    // single kind qualifies, which is why 6 and 7 expect {0, 1}. A group of 9 still earns the kind
    // reached at 7.
    const std::vector<Case> cases{
        {4, {}, ".", {}},
        {5, {0}, "H", {{0, 2}}},  // horizontal and vertical share 5: drawn between
        {5, {1}, "V", {{0, 2}}},
        {6, {}, "D", {{0, 1}}},
        {7, {}, "C", {{0, 1}}},
        {9, {}, "C", {{0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::string row;
        for (int i = 0; i < c.size; ++i) {
            row += i == 0 ? "R" : " R";
        }
        // The lower row alternates G and B, for example G B G B G for a size of 5, so it neither
        // extends the tapped group nor forms one of its own.
        std::string below;
        for (int i = 0; i < c.size; ++i) {
            below += i % 2 == 0 ? (i == 0 ? "G" : " G") : " B";
        }
        RulesFixture fx(row + " / " + below, c.script);
        BoardRecord record;
        EXPECT_EQ(fx.rules.Tap(0, {}, &record), Outcome::GroupCleared);
        // The booster takes the tapped cell. Nothing has fallen into the gaps yet, so a group too
        // small for a booster leaves an empty cell here.
        EXPECT_EQ(FormatPiece(fx.rules.GetBoard().At(0)), c.booster);
        EXPECT_EQ(fx.random.draws, c.draws);
        EXPECT_EQ(EventsOf(record, BoardEventKind::BoosterCreated).size(), c.draws.empty() ? 0u : 1u);
    }
}

TEST(TapRules, BoosterThresholdsFromConfiguration) {
    struct Case {
        const char* name;
        std::map<BoosterType, int> needed;
        int size;
        int ties;  // how many kinds share the winning threshold; the script picks the last
        BoosterType expected;
    };
    // Among the thresholds the group reaches, the highest wins. With dynamite at 8, a group of 8
    // earns dynamite, while a group of 7 falls back to the colour bomb. Kinds that share the
    // winning threshold are drawn between, so three at 5 give a draw from 0 to below 3.
    const std::vector<Case> cases{
        {"dynamite raised to 8, group of 8", {{BoosterType::Dynamite, 8}}, 8, 1, BoosterType::Dynamite},
        {"dynamite raised to 8, group of 7", {{BoosterType::Dynamite, 8}}, 7, 1, BoosterType::ColorBomb},
        {"three kinds share 5", {{BoosterType::Dynamite, 5}}, 6, 3, BoosterType::Dynamite},
        {"all four share 3",
         {{BoosterType::HorizontalBomb, 3}, {BoosterType::VerticalBomb, 3}, {BoosterType::Dynamite, 3},
          {BoosterType::ColorBomb, 3}},
         4, 4, BoosterType::ColorBomb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfiguration config = testing::MakeConfig();
        for (const auto& [type, n] : c.needed) {
            config.boosterNeededMatches[type] = n;
        }
        // A row of n pieces needs n letters and n - 1 spaces, so 8 pieces take 15 characters.
        std::string row(static_cast<std::size_t>(c.size * 2 - 1), ' ');
        for (int i = 0; i < c.size; ++i) {
            row[static_cast<std::size_t>(i * 2)] = 'R';
        }
        Level level = testing::MakeLevel(row);
        // Picks the last of the tied kinds: with three sharing a threshold the script gives 2, and
        // with one it gives 0.
        testing::ScriptedRandom random({c.ties - 1});
        BoardRules rules(level, config, random);
        ASSERT_TRUE(rules.Setup());
        rules.StartGame();
        rules.Tap(0);
        ASSERT_EQ(random.draws.size(), 1u);
        EXPECT_EQ(random.draws[0], std::make_pair(0, c.ties));
        EXPECT_TRUE(rules.GetBoard().At(0).IsBooster(c.expected));
    }
}

TEST(TapRules, BlockTutorialGate) {
    struct Case {
        const char* name;
        TutorialGate gate;
        int cell;
        Outcome outcome;
    };
    // When the first value of the gate is true, the tap is not restricted. When it is false, the
    // second value decides for blocks: no type ignores the tap, the same type clears the group and
    // another type gives WrongTutorialBlock. The booster at cell 3 fires in spite of the gate.
    const std::vector<Case> cases{
        {"passed", {true, std::nullopt}, 0, Outcome::GroupCleared},
        {"no tutorial block chosen yet", {false, std::nullopt}, 0, Outcome::Ignored},
        {"the tutorial's type", {false, BlockType::Block1}, 0, Outcome::GroupCleared},
        {"another type", {false, BlockType::Block2}, 0, Outcome::WrongTutorialBlock},
        {"a booster fires whatever the tutorial", {false, BlockType::Block2}, 3, Outcome::BoosterFired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture fx("R R G H / B Y B Y");
        const Outcome outcome = fx.rules.Tap(c.cell, c.gate);
        EXPECT_EQ(outcome, c.outcome);
        if (outcome == Outcome::Ignored || outcome == Outcome::WrongTutorialBlock) {
            EXPECT_EQ(fx.Text(), Normalised("R R G H / B Y B Y"));
            EXPECT_EQ(fx.rules.CurrentLimit(), 20);
        }
    }
}

TEST(TapRules, HighlightOfOneBlockType) {
    RulesFixture fx("Y Y R / G Y R / Y G G");
    const auto highlight = fx.rules.HighlightBlockType(BlockType::Block4);
    // Both groups of Y; the lone Y at (0,2) adds nothing but is the last one found.
    EXPECT_EQ(highlight.cells, (std::vector<int>{0, 1, 4}));
    // The last Y in cell order is chosen even though it has no partner: (0,2) is 2 * 3 + 0 = 6.
    EXPECT_EQ(highlight.tutorialCell, 6);
}

TEST(Penalty, TakesTheLimitDownStepByStep) {
    struct Case {
        const char* name;
        LimitType limitType;
        int limit;
        int penalty;
        std::vector<int> steps;  // the limit shown after each step
        int afterCountdown;      // time levels: after the countdown restarts
    };
    // For moves, each unit of the penalty is one step: 10 with a penalty of 3 shows 9, 8, 7. For
    // time, the steps leave one second to the countdown: 30 with a penalty of 5 steps down to 26,
    // and the next tick gives 25. Neither kind goes below zero.
    const std::vector<Case> cases{
        {"moves", LimitType::Moves, 10, 3, {9, 8, 7}, -1},
        {"moves stop at zero", LimitType::Moves, 2, 3, {1, 0}, -1},
        {"time: the last second goes with the countdown", LimitType::Time, 30, 5, {29, 28, 27, 26}, 25},
        {"time: one second", LimitType::Time, 30, 1, {}, 29},
        {"time stops at zero", LimitType::Time, 3, 5, {2, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture fx("R R / G B");
        fx.level.goals = {std::make_shared<ReachScoreGoal>(1000)};
        fx.level.limitType = c.limitType;
        fx.level.limit = c.limit;
        fx.level.penalty = c.penalty;
        // The limit, its kind and the penalty were changed after the fixture was built, so play is
        // started again to take them up.
        fx.rules.StartGame();
        ASSERT_TRUE(fx.rules.BeginPenalty());
        EXPECT_FALSE(fx.rules.BeginPenalty());  // a wrong tap during the animation costs nothing more
        std::vector<int> shown;
        // StepPenalty returns true for each step to be shown and false once the penalty is over,
        // so the loop gathers just the visible values.
        while (fx.rules.StepPenalty()) {
            shown.push_back(fx.rules.CurrentLimit());
        }
        EXPECT_EQ(shown, c.steps);
        EXPECT_FALSE(fx.rules.ApplyingPenalty());
        if (c.limitType == LimitType::Time) {
            fx.rules.CountdownTick(true);
            EXPECT_EQ(fx.rules.CurrentLimit(), c.afterCountdown);
        }
        // Only a countdown that finds no time left ends the level.
        EXPECT_EQ(fx.rules.GameFinished(), c.afterCountdown == 0);
    }
    RulesFixture none("R R / G B");
    EXPECT_FALSE(none.rules.BeginPenalty());  // penalty 0 disables it
}

TEST(Penalty, MovesUsedUpEndAtTheNextResolvedMove) {
    RulesFixture fx("R R G / B Y B");
    fx.level.limit = 2;
    fx.level.penalty = 3;
    fx.level.goals = {std::make_shared<ReachScoreGoal>(1000)};
    fx.rules.StartGame();
    fx.rules.BeginPenalty();
    while (fx.rules.StepPenalty()) {
    }
    EXPECT_EQ(fx.rules.CurrentLimit(), 0);
    EXPECT_FALSE(fx.rules.GameFinished());
    // With no moves left the level is still open and the tap still works; it is Settle after that
    // tap that reports the end.
    EXPECT_EQ(fx.rules.Tap(0), Outcome::GroupCleared);
    EXPECT_EQ(fx.rules.Settle(), BoardRules::EndCheck::OutOfLimit);
}

}  // namespace
}  // namespace glintfall
