/*
 * Tests the board's top bar and its small animations without loading a level: the widgets come
 * from the UI templates, stand on a bare canvas and are fed numbers directly. TopBarTest covers
 * the score bar with its three stars and the goal list, BoardAnimationTest the floating scores and
 * the pulses of the limit counter. Both fixtures add the tween service before they build anything,
 * and animated values are read only after env.Run has moved time on. The picture test calls a
 * static function and needs no engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/ui_factory.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/board_ui_templates.h"
#include "game/ui/game_ui.h"
#include "game/ui/goal_ui.h"
#include "game/ui/goal_ui_element.h"
#include "game/ui/moves_time_counter_animation.h"
#include "game/ui/progress_bar.h"
#include "game/ui/score_text.h"
#include "support/ui_env.h"

namespace glintfall::testing {
namespace {

// The board's top bar as the scene builds it, on a canvas of the real engine.
class TopBarTest : public ::testing::Test {
protected:
    // The tween service goes in first, so it is there for any widget that animates. The frame at
    // the end lets the new objects go through one update before a test measures them. Canvas and
    // gameUi are plain pointers to objects that live in the engine's world, so the fixture does
    // not delete them.
    TopBarTest() {
        env.engine().AddService(std::make_unique<gf::TweenManager>(), gf::FrameOrder::Tweens);
        canvas = &ui::CreateCanvas("BackgroundCanvas");
        gameUi = &board_ui::BuildTopBar(*canvas);
        env.Frame();
    }

    // Takes 0 to 2, in the order of the thresholds; the index is not checked.
    ProgressStar* Star(int k) const {
        ProgressStar* stars[] = {gameUi->progressBar->star1Image, gameUi->progressBar->star2Image,
                                 gameUi->progressBar->star3Image};
        return stars[k];
    }
    // Measured in the units of the UI layout, relative to the star's anchor, so it can be compared
    // with the bar's width.
    float StarX(int k) const { return gf::EnsureRectTransform(Star(k)->gameObject()).anchoredPosition.x; }

    UiEnv env;
    gf::GameObject* canvas = nullptr;
    GameUi* gameUi = nullptr;
};

TEST_F(TopBarTest, ScoreBarLightsAStarAtEachThreshold) {
    struct Case {
        int score;
        bool on[3];
        float fill;
    };
    // With thresholds 100, 200 and 400 the fill is the whole percent of the third one: 99 of 400
    // is 24.75, cut to 24, so 0.24. A score of 399 gives 0.99 and lights no third star, and 900
    // gives 2.25, since the target is not capped.
    const Case cases[] = {
        {0, {false, false, false}, 0.0f},   {99, {false, false, false}, 0.24f}, {100, {true, false, false}, 0.25f},
        {200, {true, true, false}, 0.5f},   {399, {true, true, false}, 0.99f},  {400, {true, true, true}, 1.0f},
        {900, {true, true, true}, 2.25f},
    };
    ProgressBar& bar = *gameUi->progressBar;
    bar.Fill(100, 200, 400);
    // One bar serves all cases, so the scores rise from case to case as they do in play.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        bar.UpdateProgressBar(c.score);
        // The picture moves to its new fill over time; half a second lets it arrive before it is
        // compared below.
        env.Run(0.5);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Star(k)->IsOn(), c.on[k]) << "star " << k + 1;
        EXPECT_FLOAT_EQ(bar.TargetFill(), c.fill);
        // The picture never draws past its end.
        EXPECT_NEAR(bar.progressBarImage->fillAmount, std::min(c.fill, 1.0f), 1e-4f);
    }
}

TEST_F(TopBarTest, StarsSitAtTheirShareOfTheBar) {
    ProgressBar& bar = *gameUi->progressBar;
    // The expected places are shares of this width, so a bar without a size would make the checks
    // below meaningless.
    const float width = bar.progressBarImage->rectTransform().Size().x;
    ASSERT_GT(width, 0.0f);
    bar.Fill(100, 200, 300);
    // 100 of 300 is 33 whole percent, not a third.
    EXPECT_FLOAT_EQ(StarX(0), width * 0.33f - 10.0f);
    // 200 of 300 is cut to 66 percent in the same way. Every star stands 10 units left of its
    // share, including the last one at the full width.
    EXPECT_FLOAT_EQ(StarX(1), width * 0.66f - 10.0f);
    EXPECT_FLOAT_EQ(StarX(2), width - 10.0f);
    EXPECT_EQ(bar.GetProgressValue(100), 33);
}

// Thresholds close together (or the first ones near the end) move apart just enough that no two
// markers overlap; well-spread ones keep their places.
TEST_F(TopBarTest, StarsNeverOverlapButKeepTheirOrder) {
    ProgressBar& bar = *gameUi->progressBar;
    const float width = bar.progressBarImage->rectTransform().Size().x;
    const float gap = bar.starSpacing;
    struct Case {
        int score1, score2, score3;
    };
    // In whole percent the cases put the stars at 33/66/100, 53/90/100, 73/83/100, 98/99/100 and
    // 0/0/100. The first is well spread, the fourth crowds at the end, and in the last one two
    // stars would share a place at the very start.
    const Case cases[] = {{100, 200, 300}, {3000, 5100, 5650}, {5200, 5900, 7100}, {980, 990, 1000}, {1, 2, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score1) + "/" + std::to_string(c.score2) + "/" + std::to_string(c.score3));
        bar.Fill(c.score1, c.score2, c.score3);
        // The small slack in these bounds is for float rounding.
        EXPECT_GE(StarX(1) - StarX(0), gap - 1e-3f);
        EXPECT_GE(StarX(2) - StarX(1), gap - 1e-3f);
        // Without a lower bound, a first threshold of 0 percent would put its star at -10.
        EXPECT_GE(StarX(0), gap * 0.5f - 1e-3f);
        EXPECT_LE(StarX(2), width);
        // A marker that had room stays where its threshold puts it.
        const float own = width * static_cast<float>(bar.GetProgressValue(c.score1)) / 100.0f - 10.0f;
        // Room means three things: two more gaps fit between this star and the last one's place,
        // the star is at least half a gap from the start, and the second star's own place is a
        // full gap away. Only then must the first star stand exactly where its percent puts it.
        if (own + 2 * gap <= width - 10.0f && own >= gap * 0.5f &&
            width * bar.GetProgressValue(c.score2) / 100.0f - 10.0f - own >= gap) {
            EXPECT_FLOAT_EQ(StarX(0), own);
        }
    }
}

TEST_F(TopBarTest, ScoreBarOfABrokenLevelStaysEmpty) {
    ProgressBar& bar = *gameUi->progressBar;
    bar.Fill(0, 0, 0);
    // A threshold of 0 or less starts lit; nothing divides by the zero length.
    EXPECT_TRUE(Star(0)->IsOn());
    bar.UpdateProgressBar(50);
    // With a third threshold of 0 there is no length to take a share of, so a score of 50 still
    // counts as 0 percent and the bar stays empty, even though its stars are lit.
    EXPECT_EQ(bar.GetProgressValue(50), 0);
    EXPECT_FLOAT_EQ(bar.TargetFill(), 0.0f);
}

TEST_F(TopBarTest, GoalsShowWhatIsLeftAndATickWhenMet) {
    Level level;
    // One goal of each kind, to show that they part ways: only the collect goal gets an element in
    // the group.
    level.goals = {std::make_shared<ReachScoreGoal>(900), std::make_shared<CollectBlockGoal>(BlockType::Block3, 10)};
    gameUi->SetGoals(level, board_ui::GoalElementTemplate(false));
    env.Frame();
    // The score goal shows in the headline; the collect goal gets the one element.
    EXPECT_TRUE(gameUi->scoreGoalHeadline->ActiveSelf());
    EXPECT_FALSE(gameUi->goalHeadline->ActiveSelf());
    EXPECT_EQ(gameUi->scoreGoalAmountText->text(), "900");
    ASSERT_EQ(gameUi->goalUi->group->ChildCount(), 1u);
    auto* element = gameUi->goalUi->group->Child(0).GetComponent<GoalUiElement>();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->amountText->text(), "10");
    EXPECT_FALSE(element->tickImage->ActiveSelf());

    GameState state;
    // The state holds running totals, not what was just collected: 7 of 10 leaves 3 to go.
    state.collectedBlocks[BlockType::Block3] = 7;
    gameUi->goalUi->UpdateGoals(state);
    EXPECT_EQ(element->amountText->text(), "3");
    EXPECT_FALSE(element->isCompleted);

    // The total jumps from 7 to 12 without ever being 10, so a goal has to be met by reaching or
    // passing its target, not by hitting it exactly.
    state.collectedBlocks[BlockType::Block3] = 12;
    gameUi->goalUi->UpdateGoals(state);
    EXPECT_TRUE(element->isCompleted);
    EXPECT_TRUE(element->tickImage->ActiveSelf());
    EXPECT_FALSE(element->amountText->gameObject().ActiveSelf());
    EXPECT_EQ(element->currentAmount, 10);  // clamped to the target

    // Later collections change nothing.
    state.collectedBlocks[BlockType::Block3] = 20;
    gameUi->goalUi->UpdateGoals(state);
    EXPECT_EQ(element->currentAmount, 10);
    // The hidden text keeps the rest at the moment of completion, 10 - 10 = 0, and does not drop
    // below it.
    EXPECT_EQ(element->amountText->text(), "0");
}

TEST_F(TopBarTest, SettingGoalsAgainReplacesTheElements) {
    Level level;
    level.goals = {std::make_shared<CollectBlockGoal>(BlockType::Block1, 5),
                   std::make_shared<CollectBlockerGoal>(BlockerType::Ice, 4)};
    gameUi->SetGoals(level, board_ui::GoalElementTemplate(false));
    env.Frame();
    // The second call has to remove the two elements of the first; adding to them would leave 4.
    // The frame after it lets removed objects go before they are counted.
    gameUi->SetGoals(level, board_ui::GoalElementTemplate(false));
    env.Frame();
    EXPECT_EQ(gameUi->goalUi->group->ChildCount(), 2u);
    // Neither goal is a score goal, so the headlines are the other way round from the test with a
    // score goal.
    EXPECT_TRUE(gameUi->goalHeadline->ActiveSelf());
    EXPECT_FALSE(gameUi->scoreGoalHeadline->ActiveSelf());
}

TEST(GoalPictureTest, PicturesByGoalKind) {
    Level level;
    level.collectableType = CollectableType::Rust;
    struct Case {
        std::shared_ptr<Goal> goal;
        const char* picture;
    };
    // Blocks take the picture of their own name. Collectable is the exception: its picture comes
    // from the level's collectable type, here Rust.
    const Case cases[] = {
        {std::make_shared<CollectBlockGoal>(BlockType::Block3, 1), "Game/Block3"},
        {std::make_shared<CollectBlockGoal>(BlockType::Stone, 1), "Game/Stone"},
        {std::make_shared<CollectBlockGoal>(BlockType::Collectable, 1), "Game/Rust"},
        {std::make_shared<CollectBlockerGoal>(BlockerType::Ice, 1), "Game/Ice"},
        {std::make_shared<ReachScoreGoal>(10), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GoalUiElement::PicturePath(*c.goal, level), c.picture);
}

// Floating scores and the limit counter's pulses run on tweens of the real engine.
class BoardAnimationTest : public ::testing::Test {
protected:
    BoardAnimationTest() {
        env.engine().AddService(std::make_unique<gf::TweenManager>(), gf::FrameOrder::Tweens);
        canvas = &ui::CreateCanvas("Canvas");
        env.Frame();
    }
    // Makes a score text straight from the template and starts it. Place comes before
    // StartAnimation, so the rise begins at height 0 and can be measured from there.
    ScoreText& Score(int points) {
        gf::GameObject& object = gf::Instantiate(board_ui::ScoreTextTemplate(), canvas);
        auto& score = *object.GetComponent<ScoreText>();
        score.SetScore(points);
        score.Place({0, 0});
        score.StartAnimation();
        return score;
    }
    UiEnv env;
    gf::GameObject* canvas = nullptr;
};

TEST_F(BoardAnimationTest, FloatingScoresRiseAndFadeOnTheirOwn) {
    ScoreText& first = Score(40);
    env.Run(0.2);
    ScoreText& second = Score(120);
    EXPECT_EQ(first.text->text(), "+40");
    EXPECT_EQ(second.text->text(), "+120");
    // By now the first score has run for 0.2 + 0.85 = 1.05 seconds and the second for only 0.85,
    // so each must follow its own tween rather than a shared clock.
    env.Run(0.85);
    // The first is done: 150 units up and gone; the second is still on its way.
    EXPECT_NEAR(first.rect->anchoredPosition.y, 150.0f, 0.5f);
    EXPECT_NEAR(first.text->color.a, 0.0f, 1e-3f);
    EXPECT_LT(second.rect->anchoredPosition.y, 149.0f);
    EXPECT_GT(second.text->color.a, 0.05f);
    // Back from the pool it is fully visible again.
    second.gameObject().SetActive(false);
    second.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(second.text->color.a, 1.0f);
}

TEST_F(BoardAnimationTest, LimitPulsesEndOnTheirLastScale) {
    struct Case {
        const char* name;
        // A pointer to a member function lets one loop run all three pulses.
        void (MovesTimeCounterAnimation::*pulse)();
        float seconds;
        float scale;
    };
    // The seconds are how long a pulse takes, the scale is where it comes to rest. The tutorial
    // pulse ends at 0.5, the same scale each case starts from.
    const Case cases[] = {
        {"moves", &MovesTimeCounterAnimation::Animation, 0.9f, 0.8f},
        {"time", &MovesTimeCounterAnimation::TimeAnimation, 0.7f, 0.7f},
        {"tutorial", &MovesTimeCounterAnimation::TutorialAnimation, 1.0f, 0.5f},
    };
    gf::GameObject& label = canvas->CreateChild("Limit");
    auto& counter = label.AddComponent<MovesTimeCounterAnimation>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the starting scale, so that the end of one case does not carry over into the
        // next.
        label.transform().SetLocalScale(0.5f);
        (counter.*c.pulse)();
        env.Run(c.seconds + 0.05);
        EXPECT_NEAR(label.transform().LocalScale().x, c.scale, 1e-3f);
    }
    // A new pulse ends the one before it: the time pulse's end wins.
    counter.Animation();
    env.Run(0.1);
    counter.TimeAnimation();
    // The time pulse ends 0.1 + 0.7 = 0.8 seconds after the first pulse began, which would itself
    // have ended at 0.9. Had both kept running, the moves pulse would finish last and leave 0.8;
    // waiting past both ends and finding 0.7 shows that it was stopped.
    env.Run(1.5);
    EXPECT_NEAR(label.transform().LocalScale().x, 0.7f, 1e-3f);
}

}  // namespace
}  // namespace glintfall::testing
