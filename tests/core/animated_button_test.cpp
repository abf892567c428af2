/*
 * Pins down when an AnimatedButton runs its action, which clicks it drops, and how a SpriteSwapper
 * picks between two pictures. The fixture builds one button on a canvas and stores the game time
 * of each onClick, so a test can check both how often and when the action ran. Tests tap, step the
 * frames forward through env, then compare that list with what they expect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/animated_button.h"
#include "core/sprite_swapper.h"
#include "core/ui_factory.h"
#include "engine/anim/animator.h"
#include "support/ui_env.h"

namespace glintfall {
namespace {

class AnimatedButtonTest : public ::testing::Test {
protected:
    testing::UiEnv env;
    AnimatedButton* button = nullptr;
    std::vector<double> actions;  // game time of each onClick

    void SetUp() override {
        gf::GameObject& canvas = ui::CreateCanvas();
        button = &ui::AddButton(canvas, "Button", "UI/Button", {0, 0}, {320, 120});
        button->onClick.AddListener([this] { actions.push_back(env.engine().time().Time()); });
        env.Frame();
    }
    double Now() { return env.engine().time().Time(); }
    // Taps, then lets `seconds` pass in 10 ms frames.
    void TapAndWait(double seconds) {
        env.Tap(button->gameObject());
        env.Run(seconds, 0.01);
    }
};

TEST_F(AnimatedButtonTest, ActsATenthOfASecondAfterTheClickWhilePressing) {
    env.Tap(button->gameObject());
    // Read right after the tap, so the delay is measured from the click and not from the start of
    // the test.
    const double clicked = Now();
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(button->blockInput);
    EXPECT_EQ(button->animator->CurrentState(), "Pressed");
    // 0.09 s stays short of the 0.1 s delay; the further 0.02 s makes 0.11 s, just past it.
    env.Run(0.09, 0.01);
    EXPECT_TRUE(actions.empty());
    env.Run(0.02, 0.01);
    ASSERT_EQ(actions.size(), 1u);
    // The action can only run on a frame, so it may come up to one 10 ms frame late; the last
    // millisecond allows for rounding.
    EXPECT_NEAR(actions[0] - clicked, 0.1, 0.011);
}

TEST_F(AnimatedButtonTest, ClicksWithinHalfASecondOfAnAcceptedOneAreIgnored) {
    struct Case {
        double gap;
        size_t actions;
    };
    // Gaps of 0.3 and 0.45 s put the second tap inside the half second, leaving one action; 0.6 s
    // puts it outside, giving two.
    for (const Case& c : {Case{0.3, 1}, Case{0.45, 1}, Case{0.6, 2}}) {
        SCOPED_TRACE(c.gap);
        actions.clear();
        TapAndWait(c.gap);
        // Waiting 0.7 s lets a late action arrive and the guard run out, so the next case starts
        // with a button that accepts clicks.
        TapAndWait(0.7);
        EXPECT_EQ(actions.size(), c.actions);
    }
}

TEST_F(AnimatedButtonTest, ANonInteractableButtonIgnoresClicks) {
    button->interactable = false;
    TapAndWait(0.7);
    EXPECT_TRUE(actions.empty());
    // A refused click must not start the guard either, or the button would stay deaf for a while
    // after being enabled.
    EXPECT_FALSE(button->blockInput);
    button->interactable = true;
    TapAndWait(0.7);
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(AnimatedButtonTest, OnlyThePrimaryButtonCounts) {
    // Calls the handler directly to choose the mouse button. The untouched event data further down
    // counts as the primary one.
    gf::PointerEventData secondary;
    secondary.button = 1;
    button->OnPointerClick(secondary);
    env.Run(0.7, 0.01);
    EXPECT_TRUE(actions.empty());
    gf::PointerEventData primary;
    button->OnPointerClick(primary);
    env.Run(0.7, 0.01);
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(AnimatedButtonTest, AButtonHiddenRightAfterAClickWorksWhenShownAgain) {
    env.Tap(button->gameObject());
    button->gameObject().SetActive(false);  // before the action and before the guard ends
    env.Run(1.0, 0.01);
    EXPECT_TRUE(actions.empty());
    button->gameObject().SetActive(true);
    // 0.2 s covers the 0.1 s delay. Exactly one action also shows that the click made before
    // hiding is dropped for good, not run late.
    TapAndWait(0.2);
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(AnimatedButtonTest, ASpriteSwapperFlipsBetweenItsTwoPictures) {
    gf::Image& icon = ui::AddImage(button->gameObject(), "Icon", "UI/SoundOn", {0, 0}, {64, 64});
    SpriteSwapper& swapper = icon.gameObject().AddComponent<SpriteSwapper>();
    swapper.enabledSprite = gf::Sprite("UI/SoundOn");
    swapper.disabledSprite = gf::Sprite("UI/SoundOff");
    swapper.SwapSprite();
    EXPECT_EQ(icon.sprite().path, "UI/SoundOff");
    swapper.SwapSprite();
    EXPECT_EQ(icon.sprite().path, "UI/SoundOn");
    // SetEnabled picks a picture outright, so repeating it changes nothing, while SwapSprite
    // depends on the picture now shown.
    swapper.SetEnabled(false);
    EXPECT_EQ(icon.sprite().path, "UI/SoundOff");
    swapper.SetEnabled(false);
    EXPECT_EQ(icon.sprite().path, "UI/SoundOff");
    swapper.SetEnabled(true);
    EXPECT_EQ(icon.sprite().path, "UI/SoundOn");
    // Showing neither picture, a swap shows the enabled one.
    icon.SetSprite("UI/Play");
    swapper.SwapSprite();
    EXPECT_EQ(icon.sprite().path, "UI/SoundOn");
}

}  // namespace
}  // namespace glintfall
