/*
 * Tests small components of the forge scene one by one, without loading the scene itself. The
 * fixture supplies a world, a preference store and a frame step; a test attaches a component to a
 * fresh object, sets its fields or preferences, and checks what it shows, fires or throws.
 * Preferences outlive the objects, which is how the hint test makes a second visit. The calendar
 * test at the end needs no world and passes JSON straight to the box's reader.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "daily_reward/rules/daily_calendar.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "forge/box.h"
#include "forge/forge_scene_objects.h"
#include "forge/machine.h"
#include "support/shell_env.h"

namespace glintfall {
namespace {

class ForgeSceneObjectsTest : public ::testing::Test {
protected:
    // Declared before env, so it is built first and still there while env is torn down.
    gf::LogCapture log;
    testing::ShellEnv env;
    gf::GameObject& Object(const std::string& name) { return env.world().CreateObject(name); }
};

TEST_F(ForgeSceneObjectsTest, ReskinShowsTheStoryStage) {
    struct Case {
        int stage;  // -1: never saved
        std::vector<bool> shown;
    };
    // A key never saved counts as stage 0 and shows the first object. Stage 5 lies past the three
    // objects and shows none, rather than the last.
    for (const Case& c : {Case{-1, {true, false, false}}, Case{2, {false, false, true}}, Case{5, {false, false, false}}}) {
        if (c.stage < 0)
            env.prefs().DeleteKey("CurrentStoryStage");
        else
            env.prefs().SetInt("CurrentStoryStage", c.stage);
        gf::GameObject& root = Object("House");
        ReskinComponent& reskin = root.AddComponent<ReskinComponent>();
        for (int i = 0; i < 3; ++i) reskin.stageObjects.emplace_back(root.CreateChild("Stage" + std::to_string(i)));
        reskin.Reskin();
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(root.Child(i).ActiveSelf(), c.shown[i]) << c.stage << " " << i;
        gf::Destroy(root);
        env.Frame();
    }
}

TEST_F(ForgeSceneObjectsTest, AHintDismissedOnceStaysHidden) {
    for (int visit = 0; visit < 2; ++visit) {
        gf::GameObject& root = Object("Hint");
        OneTimeDisplay& hint = root.AddComponent<OneTimeDisplay>();
        // The name forms the start of the preference key, forgeMachines + isdisplay, so it is set
        // before the first frame runs.
        hint.name = "forgeMachines";
        hint.displayObject = &root.CreateChild("Bubble");
        env.Frame();
        EXPECT_EQ(root.Child(0).ActiveSelf(), visit == 0);
        if (visit == 0) hint.Hide();
        EXPECT_EQ(env.prefs().GetInt("forgeMachinesisdisplay"), 1);
        gf::Destroy(root);
        env.Frame();
    }
}

TEST_F(ForgeSceneObjectsTest, MaterialIconShowsTheStarsEarned) {
    gf::GameObject& root = Object("Icon");
    MachineMaterialIcon& icon = root.AddComponent<MachineMaterialIcon>();
    gf::Image* stars[3];
    for (int i = 0; i < 3; ++i) {
        stars[i] = &root.CreateChild("Star" + std::to_string(i)).AddComponent<gf::Image>();
        stars[i]->SetSprite("UI/StarEmpty");
    }
    icon.star1 = stars[0];
    icon.star2 = stars[1];
    icon.star3 = stars[2];
    env.prefs().SetInt("level_stars_12", 2);
    // With 2 saved for level 12, the first two stars are switched on with the UI/Star sprite; the
    // third is switched off and keeps the sprite it had.
    icon.ShowLvlStars(12);
    EXPECT_TRUE(stars[0]->gameObject().ActiveSelf());
    EXPECT_TRUE(stars[1]->gameObject().ActiveSelf());
    EXPECT_FALSE(stars[2]->gameObject().ActiveSelf());
    EXPECT_EQ(stars[1]->sprite().path, "UI/Star");
    EXPECT_EQ(stars[2]->sprite().path, "UI/StarEmpty");
}

TEST_F(ForgeSceneObjectsTest, RouletteCheckFollowsTheFreeSpins) {
    for (int spins : {0, 2}) {
        env.prefs().SetInt("PlayerFreeSpinsAmountKey", spins);
        RouletteCheck& check = Object("Check").AddComponent<RouletteCheck>();
        int ready = 0, notReady = 0;
        check.OnReady().AddListener([&ready] { ++ready; });
        check.OnNotReady().AddListener([&notReady] { ++notReady; });
        env.Frame();
        EXPECT_EQ(ready, spins > 0 ? 1 : 0);
        EXPECT_EQ(notReady, spins > 0 ? 0 : 1);
        // The listeners hold references to this pass's counters, so the component is destroyed and
        // a frame run before those go out of scope.
        gf::Destroy(check.gameObject());
        env.Frame();
    }
}

TEST_F(ForgeSceneObjectsTest, AMachineRefusesAStateOutsideOnAndOff) {
    Machine& machine = Object("Machine").AddComponent<Machine>();
    EXPECT_THROW(machine.SetMachineState(static_cast<MachineState>(2)), std::out_of_range);
    machine.SetMachineState(MachineState::Off);
    EXPECT_TRUE(machine.BoosterWaiting());
}

TEST_F(ForgeSceneObjectsTest, WaterTimeAccumulatesWithItsSpeed) {
    gf::GameObject& water = Object("Water");
    WaterMaterial& material = water.AddComponent<WaterMaterial>();
    WaterShaderController& shader = water.AddComponent<WaterShaderController>();
    shader.image = &material;
    shader.speed = 2.0f;
    // Ten frames of 0.1 s at speed 2 add up to 2.0. The tolerance of 0.25 covers one frame's share
    // of 0.2, but not two.
    for (int i = 0; i < 10; ++i) env.Frame(0.1);
    EXPECT_NEAR(material.GetFloat("_FakeTime"), 2.0f, 0.25f);
}

}  // namespace
}  // namespace glintfall

namespace glintfall {
namespace {

// The box reads the calendar exactly as the daily reward writes it.
TEST(BoxPopupMarker, ReadsTheCalendarsOwnSaveFormat) {
    // Entry 2, the same number as the second argument, decides the answer: with only 0 and 1
    // received a reward is waiting, and receiving 2 ends that. Unreadable text gives no value,
    // which is distinct from false.
    DailyRewardDataModel calendar(7, 2);
    calendar.rewardReceived[0] = calendar.rewardReceived[1] = true;
    EXPECT_EQ(BoxPopup::DailyRewardWaiting(calendar.ToJson()), std::optional<bool>(true));
    calendar.rewardReceived[2] = true;
    EXPECT_EQ(BoxPopup::DailyRewardWaiting(calendar.ToJson()), std::optional<bool>(false));
    EXPECT_EQ(BoxPopup::DailyRewardWaiting("not json"), std::nullopt);
}

}  // namespace
}  // namespace glintfall
