/*
 * Checks scene changes made under a coloured fade, and the components that start them, by stepping
 * frames by hand. The fixture registers two marker scenes and begins in "From", so a finished
 * change shows as the active scene "To". Progress is read from the static state of Transition,
 * whose canvas exists while a change runs and is gone afterwards. Time moves only when a test runs
 * frames, so a change needs its full duration plus a few frames before its end can be checked. The
 * last test covers how a new canvas picks its scaling match from the configuration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/adjust_canvas_to_resolution.h"
#include "core/choose_scene_for_start.h"
#include "core/exit_game_popup.h"
#include "core/glintfall_manager.h"
#include "core/scene_transition.h"
#include "core/transition.h"
#include "core/ui_factory.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "support/ui_env.h"

namespace glintfall {
namespace {

class TransitionTest : public ::testing::Test {
protected:
    // Declared ahead of env, so it captures from before the environment is built until after it is
    // torn down.
    gf::LogCapture log;
    testing::UiEnv env;

    void SetUp() override {
        env.world().RegisterScene("From", [](gf::Scene&) { gf::TheWorld().CreateObject("FromMarker"); });
        env.world().RegisterScene("To", [](gf::Scene&) { gf::TheWorld().CreateObject("ToMarker"); });
        env.world().LoadSceneNow("From");
    }
    // Gives -1 when the canvas or its overlay is missing. That lies below each sample's minimum,
    // so a vanished overlay cannot pass for a fully transparent one.
    float Opacity() {
        gf::GameObject* canvas = Transition::canvasObject.Get();
        gf::GameObject* overlay = canvas ? canvas->FindChild("Overlay") : nullptr;
        return overlay ? overlay->GetComponent<gf::Image>()->color.a : -1.0f;
    }
};

TEST_F(TransitionTest, FadesInForHalfTheTimeChangesSceneAndFadesOut) {
    Transition::LoadLevel("To", 1.0f, gf::Color::Black());
    ASSERT_TRUE(Transition::InProgress());
    gf::GameObject* canvas = Transition::canvasObject.Get();
    EXPECT_EQ(canvas->Name(), "TransitionCanvas");
    // The canvas must live in the persistent scene, or the change from "From" to "To" would take
    // it away in the middle of the fade.
    EXPECT_EQ(canvas->GetScene(), &env.world().PersistentScene());
    EXPECT_EQ(canvas->Child(0).Name(), "Overlay");
    EXPECT_EQ(canvas->Child(canvas->ChildCount() - 1).Name(), "Transition");

    struct Sample {
        double at;
        const char* scene;
        float opacityMin;
        float opacityMax;
    };
    // 50 ms frames: the overlay reaches full colour at 0.5 s, the scene changes a frame later, and
    // its first frame is drawn under the full colour before the fade lifts.
    const std::vector<Sample> samples{
        {0.25, "From", 0.45f, 0.55f}, {0.45, "From", 0.85f, 0.95f}, {0.5, "From", 1.0f, 1.0f},
        {0.6, "To", 1.0f, 1.0f},      {0.65, "To", 0.85f, 0.95f},   {0.9, "To", 0.35f, 0.5f},
        {1.1, "To", 0.0f, 0.0f},
    };
    double now = 0.0;
    // Half of the 1 s duration goes to each fade, so a 0.05 s frame moves the alpha by 0.1. For
    // the sample at 0.9, six frames after the full colour at 0.6, that gives 1 - 0.6 = 0.4.
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // The tolerance absorbs rounding: ten additions of 0.05 can end a hair under 0.5, and a
        // plain comparison would then run one frame too many.
        while (now < s.at - 1e-6) {
            env.Frame(0.05);
            now += 0.05;
        }
        EXPECT_EQ(env.world().ActiveScene().Name(), s.scene);
        EXPECT_GE(Opacity(), s.opacityMin);
        EXPECT_LE(Opacity(), s.opacityMax);
    }
    env.Frames(3, 0.05);
    EXPECT_FALSE(Transition::InProgress());
    EXPECT_EQ(env.world().Find("TransitionCanvas"), nullptr);
    EXPECT_NE(env.world().Find("ToMarker"), nullptr);
}

TEST_F(TransitionTest, TheOverlayTakesTheColourAndSwallowsTouches) {
    Transition::LoadLevel("To", 1.0f, gf::Color(1.0f, 0.5f, 0.0f, 1.0f));
    // 0.25 s is halfway through the fade-in, so the alpha is still moving and only the colour
    // channels are compared.
    env.Frames(5, 0.05);
    gf::Image& overlay = *Transition::canvasObject->FindChild("Overlay")->GetComponent<gf::Image>();
    EXPECT_EQ(overlay.color.r, 1.0f);
    EXPECT_EQ(overlay.color.g, 0.5f);
    EXPECT_TRUE(overlay.raycastTarget);
}

TEST_F(TransitionTest, ASecondChangeDuringOneIsIgnored) {
    std::vector<std::string> told;
    // The event is reached through the class and outlives this test, while the listener holds a
    // reference to the local vector. It has to be removed before the vector goes.
    const auto id = SceneTransition::onPerform.AddListener([&](const std::string& s) { told.push_back(s); });
    gf::GameObject& button = env.world().CreateObject("Button");
    SceneTransition& transition = button.AddComponent<SceneTransition>();
    transition.scene = "To";
    transition.PerformTransition();
    transition.PerformTransition();
    SceneTransition::onPerform.RemoveListener(id);
    EXPECT_EQ(told, (std::vector<std::string>{"To"}));
    EXPECT_TRUE(log.Contains("Scene change to \"To\" ignored: another one is under way"));
    // The default duration is 1 s; the extra 0.2 s covers the scene change and the removal of the
    // canvas.
    env.Run(1.2, 0.05);
    EXPECT_EQ(env.world().ActiveScene().Name(), "To");
    EXPECT_FALSE(Transition::InProgress());
}

TEST_F(TransitionTest, ASceneChangeButtonTakesItsDestinationFromTheSceneKind) {
    struct Case {
        SceneType type;
        const char* scene;
    };
    for (const Case& c : {Case{SceneType::isForge, "ForgeScene"}, Case{SceneType::isLevel, "LevelScene"},
                          Case{SceneType::isRoulette, "Roulette"}}) {
        gf::GameObject& button = env.world().CreateObject("Button");
        SceneTransition& transition = button.AddComponent<SceneTransition>();
        EXPECT_EQ(transition.scene, "<Insert scene name>");
        EXPECT_EQ(transition.duration, 1.0f);
        button.AddComponent<ChooseSceneForStart>().sceneType = c.type;
        env.Frame();
        EXPECT_EQ(transition.scene, c.scene);
    }
}

TEST_F(TransitionTest, ExitGamePopupLeavesThroughItsTransitionOrCloses) {
    gf::GameObject& object = env.world().CreateObject("ExitGamePopup");
    object.AddComponent<SceneTransition>().scene = "To";
    ExitGamePopup& popup = object.AddComponent<ExitGamePopup>();
    popup.OnExitButtonPressed();
    EXPECT_TRUE(Transition::InProgress());
    // Closing the popup must not cancel the change that its own SceneTransition has already
    // started.
    popup.OnResumeButtonPressed();
    EXPECT_TRUE(popup.IsClosing());
    env.Run(1.2, 0.05);
    EXPECT_EQ(env.world().ActiveScene().Name(), "To");
}

TEST_F(TransitionTest, TheCanvasMatchFollowsAnExactResolutionOverride) {
    // The first two entries miss 720x1280 by one pixel each, so near matches must not count. Two
    // entries then match exactly, and the expected 0.5 shows that the earlier one wins over 0.7.
    env.assets.Write("game_configuration.json", R"({
        "defaultCanvasScalingMatch": 0.25,
        "resolutionOverrides": [
            {"name": "one wider", "width": 721, "height": 1280, "zoomLevel": 1, "canvasScalingMatch": 0.9},
            {"name": "one taller", "width": 720, "height": 1281, "zoomLevel": 1, "canvasScalingMatch": 0.8},
            {"name": "exact", "width": 720, "height": 1280, "zoomLevel": 1, "canvasScalingMatch": 0.5},
            {"name": "exact again", "width": 720, "height": 1280, "zoomLevel": 1, "canvasScalingMatch": 0.7}
        ]})");
    gf::Instantiate(GlintfallManager::Template());
    ASSERT_TRUE(GlintfallManager::instance->StartedUp());
    EXPECT_EQ(ui::CreateCanvas().GetComponent<gf::CanvasScaler>()->matchWidthOrHeight, 0.5f);

    // Drops the entries from index 2 on, which leaves just the two near misses. The next canvas
    // falls back to the default 0.25, so the configuration is read again for each canvas.
    GlintfallManager::instance->gameConfig.resolutionOverrides.erase(
        GlintfallManager::instance->gameConfig.resolutionOverrides.begin() + 2,
        GlintfallManager::instance->gameConfig.resolutionOverrides.end());
    EXPECT_EQ(ui::CreateCanvas().GetComponent<gf::CanvasScaler>()->matchWidthOrHeight, 0.25f);
}

}  // namespace
}  // namespace glintfall
