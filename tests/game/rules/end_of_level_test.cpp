/*
 * Checks how a level is decided, what follows a win with moves left, and how a score turns into
 * stars and progress. The end-of-level cases set up a level, call StartGame, tap, and let Settle
 * return the decision; Continue and CountdownTick then act on the same running limit. The award
 * cases either run the whole award with RunBoosterAward or enter it with BeginBoosterAward and
 * take single steps. The star and next-level cases call free functions that need no board.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game/rules/star_rating.h"

namespace glintfall {
namespace {

using testing::RulesFixture;
using End = BoardRules::EndCheck;

// Each case makes the same single tap on the R pair, which scores at least 20 but less than 1000.
// A goal of 20 is therefore complete after the tap and a goal of 1000 stays open. With a limit of
// 1 the tap also uses the last move, which shows that a completed goal is judged before the empty
// limit, and that the award needs at least one move left.
TEST(EndOfLevel, DecidedAfterEachMove) {
    struct Case {
        const char* name;
        LimitType limitType;
        int limit;
        bool award;
        int goalScore;  // 0: no goals at all
        End end;
    };
    const std::vector<Case> cases{
        {"play goes on", LimitType::Moves, 5, false, 1000, End::None},
        {"last move used up with goals open", LimitType::Moves, 1, false, 1000, End::OutOfLimit},
        {"goals complete with the last move win", LimitType::Moves, 1, true, 20, End::Won},
        {"goals complete with moves left", LimitType::Moves, 5, false, 20, End::Won},
        {"moves left and the award on", LimitType::Moves, 5, true, 20, End::WonAwardBoosters},
        {"time level never awards", LimitType::Time, 30, true, 20, End::Won},
        {"no goals: the first move wins", LimitType::Moves, 5, false, 0, End::Won},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture fx("R R G / B Y B");
        fx.level.limitType = c.limitType;
        fx.level.limit = c.limit;
        fx.level.awardBoostersWithRemainingMoves = c.award;
        fx.level.goals.clear();
        if (c.goalScore > 0) {
            fx.level.goals.push_back(std::make_shared<ReachScoreGoal>(c.goalScore));
        }
        // The limit and goals are put in place before StartGame, so that the game begins with them
        // rather than with the fixture's defaults.
        fx.rules.StartGame();
        ASSERT_EQ(fx.rules.Tap(0), BoardRules::TapOutcome::GroupCleared);
        EXPECT_EQ(fx.rules.Settle(), c.end);
        EXPECT_EQ(fx.rules.GameFinished(), c.end != End::None);
        EXPECT_EQ(fx.rules.Won(), c.end == End::Won || c.end == End::WonAwardBoosters);
        // Once decided, nothing more is decided.
        EXPECT_EQ(fx.rules.CheckEndGame(), End::None);
    }
}

TEST(EndOfLevel, ContinueReplacesTheLimit) {
    struct Case {
        LimitType limitType;
        int expected;
    };
    for (const Case& c : {Case{LimitType::Moves, 5}, Case{LimitType::Time, 30}}) {
        SCOPED_TRACE(ToString(c.limitType));
        RulesFixture fx("R R G / B Y B");
        fx.level.limitType = c.limitType;
        // A limit of 0 lets the game run out without a tap, so CheckEndGame can be called
        // directly.
        fx.level.limit = 0;
        fx.level.goals = {std::make_shared<ReachScoreGoal>(1000)};
        fx.rules.StartGame();
        EXPECT_EQ(fx.rules.CheckEndGame(), End::OutOfLimit);
        // Continue both clears the finished state and sets a fresh limit, 5 moves or 30 seconds;
        // the tap below would not be accepted if only the limit had changed.
        fx.rules.Continue();
        EXPECT_FALSE(fx.rules.GameFinished());
        EXPECT_EQ(fx.rules.CurrentLimit(), c.expected);
        EXPECT_EQ(fx.rules.Tap(0), BoardRules::TapOutcome::GroupCleared);
    }
}

// CountdownTick returns true while the countdown goes on and writes the decision to its second
// argument when it ends. Reaching 0 does not finish the game, the next tick does: the limit goes
// 2, 1, 1 while frozen, 0, and the fourth tick reports OutOfLimit.
TEST(EndOfLevel, CountdownRunsOnlyWhileTheTimerKeyIsPresent) {
    RulesFixture fx("R R G / B Y B");
    fx.level.limitType = LimitType::Time;
    fx.level.limit = 2;
    fx.level.goals = {std::make_shared<ReachScoreGoal>(1000)};
    fx.rules.StartGame();
    End end = End::None;
    EXPECT_TRUE(fx.rules.CountdownTick(true, &end));  // the first second goes at once
    EXPECT_EQ(fx.rules.CurrentLimit(), 1);
    EXPECT_TRUE(fx.rules.CountdownTick(false, &end));  // frozen
    EXPECT_EQ(fx.rules.CurrentLimit(), 1);
    EXPECT_TRUE(fx.rules.CountdownTick(true, &end));
    EXPECT_EQ(fx.rules.CurrentLimit(), 0);
    EXPECT_FALSE(fx.rules.GameFinished());
    EXPECT_FALSE(fx.rules.CountdownTick(true, &end));
    EXPECT_EQ(end, End::OutOfLimit);
    EXPECT_TRUE(fx.rules.GameFinished());
}

// Builds the board text from the colour index (x + 2y) % 4. A step to the right changes the index
// by 1 and a step down by 2, so neighbours never match. The first cell is then overwritten with B,
// the colour below it, since (0 + 2) % 4 is 2.
std::string NineByNine() {
    std::string text;
    const std::string colours = "RGBY";
    for (int y = 0; y < 9; ++y) {
        if (y > 0) {
            text += " / ";
        }
        for (int x = 0; x < 9; ++x) {
            if (x > 0) {
                text += ' ';
            }
            // A pattern with no two equal neighbours except the pair tapped below.
            text += colours[static_cast<std::size_t>((x + 2 * y) % 4)];
        }
    }
    text[0] = 'B';  // (0,0) and the cell below it form the only pair
    return text;
}

TEST(BoosterAward, TwelveMovesLeftMakeFiveBoostersAndFireThemAll) {
    RulesFixture fx(NineByNine());
    // One move more than the test needs, because the winning tap itself costs a move.
    fx.level.limit = 13;
    fx.level.awardBoostersWithRemainingMoves = true;
    fx.level.awardedBoosterType = BoosterType::Dynamite;
    fx.level.goals = {std::make_shared<ReachScoreGoal>(20)};
    // A separate BoardRules is used with a seeded source, so refills vary in colour yet repeat
    // from run to run. The fixture's empty script would answer every draw with 0.
    SeededRandom random(42);
    BoardRules rules(fx.level, fx.config, random);
    ASSERT_TRUE(rules.Setup());
    Board position = testing::ParseOrFail(NineByNine());
    // A booster that was on the board before the award must be fired along with the awarded ones,
    // which the loop over all cells checks at the end.
    position.Set(position.Index(8, 8), PieceInfo::Booster(BoosterType::HorizontalBomb));  // one of the level's own
    // The prepared position replaces the board that Setup laid out, so it has to be loaded after
    // Setup and before play starts.
    rules.LoadPosition(position);
    rules.StartGame();

    ASSERT_EQ(rules.Tap(0), BoardRules::TapOutcome::GroupCleared);
    ASSERT_EQ(rules.Settle(), End::WonAwardBoosters);
    EXPECT_EQ(rules.CurrentLimit(), 12);
    const int scoreBefore = rules.State().score;

    BoardRecord record;
    rules.RunBoosterAward(&record);
    int created = 0;
    int replaced = 0;
    // Each awarded booster takes the place of an existing piece, so creations and replacements are
    // counted separately and must agree.
    for (const BoardEvent& event : record.events) {
        created += event.kind == BoardEventKind::BoosterCreated ? 1 : 0;
        replaced += event.kind == BoardEventKind::PieceReplaced ? 1 : 0;
        if (event.kind == BoardEventKind::PieceReplaced) {
            EXPECT_TRUE(BoardRules::IsColorBlock(event.piece));  // only colour blocks make way
        }
    }
    // More than four moves left are cut to five.
    EXPECT_EQ(created, 5);
    EXPECT_EQ(replaced, 5);
    EXPECT_EQ(rules.CurrentLimit(), 0);
    for (int cell = 0; cell < rules.GetBoard().CellCount(); ++cell) {
        EXPECT_FALSE(rules.GetBoard().At(cell).IsBooster()) << cell;
    }
    EXPECT_GT(rules.State().score, scoreBefore);
    EXPECT_EQ(record.scoreAfter, rules.State().score);
    EXPECT_TRUE(rules.Won());
}

TEST(BoosterAward, FewMovesLeftAndNoChainReaction) {
    // The first booster in cell order fires; the bomb beside it is only destroyed, so its column
    // survives.
    RulesFixture fx("H V R G / B Y B Y / G R G R");
    fx.level.limit = 2;
    fx.level.awardedBoosterType = BoosterType::ColorBomb;
    fx.rules.StartGame();
    // The award is entered directly, with no win before it, and AwardNextBooster is not called, so
    // the two boosters in the text are the only ones present.
    fx.rules.BeginBoosterAward();
    EXPECT_EQ(fx.rules.Tap(2), BoardRules::TapOutcome::Ignored);  // taps are suspended
    BoardRecord record;
    ASSERT_TRUE(fx.rules.FireNextAwardedBooster(&record));
    int fired = 0;
    for (const BoardEvent& event : record.events) {
        fired += event.kind == BoardEventKind::BoosterFired ? 1 : 0;
    }
    EXPECT_EQ(fired, 1);
    // The horizontal bomb's cross (row 0 and column 0); the vertical bomb went without its column.
    EXPECT_EQ(fx.Text(), testing::Normalised(". . . . / . Y B Y / . R G R"));
    EXPECT_EQ(fx.rules.CurrentLimit(), 2);  // firing during the award uses no move
}

TEST(BoosterAward, StopsWhenNoCellCanTakeABooster) {
    // Stones, a booster and a hole leave no colour block to replace.
    RulesFixture fx("S H / _ S");
    fx.level.limit = 3;
    fx.rules.StartGame();
    fx.rules.BeginBoosterAward();
    EXPECT_FALSE(fx.rules.AwardNextBooster());
    // The lack of candidates is found before anything is drawn, so the random sequence is left
    // untouched.
    EXPECT_TRUE(fx.random.draws.empty());
}

TEST(Stars, FromScoreThresholds) {
    Level level = testing::MakeLevel("R");
    level.score1 = 100;
    level.score2 = 200;
    level.score3 = 300;
    // A threshold belongs to the higher rating: 99 gives no star and 100 gives one. Scores far
    // past score3 stay at three.
    const std::vector<std::pair<int, int>> cases{{0, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2},
                                                 {299, 2}, {300, 3}, {5000, 3}};
    for (const auto& [score, stars] : cases) {
        EXPECT_EQ(StarsForScore(score, level), stars) << score;
    }
}

TEST(Stars, WhatAWinStores) {
    Level level = testing::MakeLevel("R");
    struct Case {
        const char* name;
        int score;
        StarRecord before;
        bool storeBest;
        bool storeTotal;
        StarRecord after;
    };
    // Equalling the best still sets storeBest, as two stars over a best of two shows, but zero
    // stars over zero do not. storeTotal is independent of it: the last row adds to the total
    // although the best is unchanged.
    const std::vector<Case> cases{
        {"first win with one star", 100, {0, 0, 0}, true, true, {1, 1, 1}},
        {"then three stars add all three", 300, {1, 1, 1}, true, true, {4, 3, 3}},
        {"a one-star replay of a three-star level", 100, {4, 3, 3}, false, false, {4, 3, 3}},
        {"two stars over a best of two", 250, {2, 2, 2}, true, false, {2, 2, 2}},
        {"two stars over a best of three", 250, {3, 3, 3}, false, false, {3, 3, 3}},
        {"a win under score1", 50, {0, 0, 0}, false, false, {0, 0, 0}},
        {"best already above what was counted", 100, {5, 2, 1}, false, true, {6, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WinStars win = ApplyWinStars(c.score, level, c.before);
        EXPECT_EQ(win.stars, StarsForScore(c.score, level));
        EXPECT_EQ(win.storeBest, c.storeBest);
        EXPECT_EQ(win.storeTotal, c.storeTotal);
        EXPECT_EQ(win.after.totalStars, c.after.totalStars);
        EXPECT_EQ(win.after.bestStars, c.after.bestStars);
        EXPECT_EQ(win.after.countedStars, c.after.countedStars);
    }
}

TEST(Stars, NextLevelAfterAWin) {
    struct Case {
        int stored;
        int level;
        bool unlocked;
        int next;
    };
    // The next level is unlocked only when the level won is the furthest one reached. A stored 0
    // counts as level 1, so winning level 1 leads to 2, while winning level 2 leaves the next
    // level at 1.
    for (const Case& c : {Case{5, 5, true, 6}, Case{6, 3, false, 6}, Case{0, 1, true, 2}, Case{0, 2, false, 1}}) {
        SCOPED_TRACE(c.stored * 100 + c.level);
        const NextLevelChange change = NextLevelAfterWin(c.stored, c.level);
        EXPECT_EQ(change.unlockedNextLevel, c.unlocked);
        EXPECT_EQ(change.nextLevel, c.next);
    }
}

}  // namespace
}  // namespace glintfall
