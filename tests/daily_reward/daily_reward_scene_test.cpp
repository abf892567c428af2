#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/base_scene.h"
#include "core/core_module.h"
#include "home/home_module.h"
#include "core/module.h"
#include "core/ui_factory.h"
#include "daily_reward/daily_reward_controller.h"
#include "daily_reward/daily_reward_module.h"
#include "daily_reward/daily_reward_popup.h"
#include "daily_reward/daily_reward_store.h"
#include "daily_reward/rules/daily_calendar.h"
#include "engine/storage/save_file_store.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "engine/util/log.h"
#include "services/services_module.h"
#include "support/ui_env.h"

namespace glintfall {
namespace {

constexpr const char* kTestScene = "CalendarTestScene";

// The calendar on a scene of the test's own, with the real preference store and save files in a
// temp folder and a device clock the test moves. Each Start() is one scene start of the player's.
class DailyRewardSceneTest : public ::testing::Test {
protected:
    std::shared_ptr<gf::ManualClock> clock = gf::ManualClock::FromText("2026-04-10T09:00:00");
    gf::ScopedClock scopedClock{clock};
    gf::LogCapture log;
    testing::UiEnv env;
    const std::vector<int>& rewards = DailyRewardCoins();

    void SetUp() override { Boot(); }

    void Boot() {
        env.assets.Write("game_configuration.json", R"({"initialCoins": 100, "initialLives": 5})");
        env.assets.Write("Trans.txt", "Key;en;ru\nDayK;Day {0};День {0}\n");
        // As the game has it: the save files are records of the preference store, committed with its keys.
        env.engine().AddService(std::make_unique<gf::SaveFileStore>(env.prefs()), gf::FrameOrder::SaveFiles);
        ASSERT_TRUE(
            InstallModules(env.engine(), {CoreModule(), HomeModule(), ServicesModule(), DailyRewardModule()}, env.data.path()));
        env.world().RegisterScene(kTestScene, [](gf::Scene&) {
            gf::GameObject& canvas = ui::CreateCanvas("Canvas");
            BaseScene& scene = gf::TheWorld().CreateObject("TestScene").AddComponent<BaseScene>();
            scene.canvas = canvas.GetComponent<gf::Canvas>();
            AttachDailyRewardController();
        });
    }
    void Reboot() {
        env.Restart();
        Boot();
    }

    // One frame of 20 ms after the save files' work of the last one is done: the disk is fast here.
    void Step() {
        env.engine().Service<gf::SaveFileStore>()->Flush();
        env.Frame(0.02);
    }
    // One scene start; returns the popup when it opened (once it has read its record).
    DailyRewardPopup* Start(const std::string& scene = kTestScene) {
        env.world().LoadSceneNow(scene);
        DailyRewardController* controller = env.world().FindObjectOfType<DailyRewardController>();
        EXPECT_NE(controller, nullptr);
        for (int i = 0; i < 100 && controller && !controller->Checked(); ++i) Step();
        for (int i = 0; i < 10; ++i) Step();
        DailyRewardPopup* popup = env.world().FindObjectOfType<DailyRewardPopup>();
        for (int i = 0; i < 100 && popup && !popup->Ready(); ++i) Step();
        return popup;
    }
    // Collects and waits until the popup has gone.
    void Collect(DailyRewardPopup& popup) {
        gf::WeakRef<gf::GameObject> shown(popup.gameObject());
        env.Tap(popup.getRewardButton->gameObject());
        for (int i = 0; i < 200 && shown; ++i) Step();
    }
    void Close(DailyRewardPopup& popup) {
        gf::WeakRef<gf::GameObject> shown(popup.gameObject());
        popup.Close();
        for (int i = 0; i < 200 && shown; ++i) Step();
    }
    void NextDay(int days = 1) { clock->Advance(days * 86400.0); }
    int Coins() { return env.prefs().GetInt("num_coins", 0); }
    std::optional<DailyRewardDataModel> Record() {
        const std::optional<std::string> text = env.prefs().GetRecord(daily_reward::kFileName);
        if (!text) return std::nullopt;
        return DailyRewardDataModel::FromJson(*text);
    }
    bool ButtonOn(DailyRewardPopup& popup) { return popup.getRewardButton->interactable; }
    bool Highlighted(DailyRewardPopup& popup, int cell) {
        return popup.cells[static_cast<size_t>(cell)]->highlitingObject->ActiveSelf();
    }
    bool CollectedLook(DailyRewardPopup& popup, int cell) {
        return popup.cells[static_cast<size_t>(cell)]->recdObj->ActiveSelf();
    }
};

TEST_F(DailyRewardSceneTest, AWeekOfCollectionsOneCellPerLaterDay) {
    EXPECT_EQ(Start(), nullptr) << "the very first start shows nothing";
    EXPECT_EQ(env.prefs().GetInt("firstTime"), 1);

    DailyRewardPopup* popup = Start();
    ASSERT_NE(popup, nullptr) << "the second start, even on the same day, opens cell 0";
    EXPECT_EQ(popup->dayOfReward, 0);
    EXPECT_TRUE(Highlighted(*popup, 0));
    EXPECT_TRUE(ButtonOn(*popup));
    ASSERT_TRUE(Record().has_value()) << "the popup creates the record";
    EXPECT_EQ(popup->cells[3]->MoneyCountText()->text(), std::to_string(rewards[3]));

    Close(*popup);
    popup = Start();
    ASSERT_NE(popup, nullptr) << "closed without collecting: the same cell again";
    EXPECT_EQ(popup->dayOfReward, 0);

    const int coins = Coins();
    Collect(*popup);
    EXPECT_EQ(Coins(), coins + rewards[0]);
    EXPECT_EQ(env.prefs().GetInt("DayOfYear"), 100);
    EXPECT_EQ(env.prefs().GetInt("DayOfYearYear"), 2026);
    EXPECT_TRUE(Record()->rewardReceived[0]);
    EXPECT_EQ(env.world().FindObjectOfType<DailyRewardPopup>(), nullptr) << "collecting closes the popup";
    clock->Advance(3600 * 10);
    EXPECT_EQ(Start(), nullptr) << "nothing more today";

    NextDay();
    popup = Start();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->dayOfReward, 1);
    EXPECT_TRUE(CollectedLook(*popup, 0));
    EXPECT_FALSE(Highlighted(*popup, 0));
    EXPECT_TRUE(Highlighted(*popup, 1));
    Collect(*popup);

    // Three days away: the next cell, not a later one.
    NextDay(4);
    popup = Start();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->dayOfReward, 2);

    for (int cell = 2; cell < 7; ++cell) {
        ASSERT_NE(popup, nullptr) << cell;
        ASSERT_EQ(popup->dayOfReward, cell);
        Collect(*popup);
        NextDay();
        popup = Start();
    }
    // The week is done: a new calendar from cell 0 on a later day.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->dayOfReward, 0);
    EXPECT_TRUE(ButtonOn(*popup));
    for (int cell = 0; cell < 7; ++cell) EXPECT_FALSE(CollectedLook(*popup, cell)) << cell;
    ASSERT_TRUE(Record().has_value());
    EXPECT_FALSE(Record()->rewardReceived[0]);
}

TEST_F(DailyRewardSceneTest, TheYearCountsAndAClockSetBackOpensNothing) {
    Start();
    DailyRewardPopup* popup = Start();
    ASSERT_NE(popup, nullptr);
    Collect(*popup);

    // Back a day, then a year: never the collected cell again, never a step.
    clock->Advance(-86400);
    EXPECT_EQ(Start(), nullptr);
    clock->Advance(-365 * 86400.0);
    EXPECT_EQ(Start(), nullptr);
    EXPECT_EQ(env.prefs().GetInt("DayOfYear"), 100) << "a clock behind the stored day never rewrites it";
    EXPECT_EQ(Record()->day, 0);

    // The same day of the next year is a later day.
    clock->Set(2027, 4, 10, 9, 0, 0);
    popup = Start();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->dayOfReward, 1);
}

TEST_F(DailyRewardSceneTest, AStoreWithoutTheYearComparesTheDayAlone) {
    env.prefs().SetInt("firstTime", 1);
    env.prefs().SetInt("DayOfYear", 100);
    DailyRewardDataModel data(7, 0);
    data.rewardReceived[0] = true;
    env.prefs().SetRecord(daily_reward::kFileName, data.ToJson());
    clock->Set(2027, 4, 10, 9, 0, 0);  // day 100 again
    EXPECT_EQ(Start(), nullptr);
    NextDay();
    DailyRewardPopup* popup = Start();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->dayOfReward, 1);
}

TEST_F(DailyRewardSceneTest, APaymentWhoseRecordNeverArrivedIsNotPaidTwice) {
    // As a kill right after the frame that paid cell 0 leaves it: coins, day and paid cell stored, the
    // record still saying the cell waits.
    env.prefs().SetInt("firstTime", 1);
    DailyRewardDataModel data(7, 0);
    env.prefs().SetRecord(daily_reward::kFileName, data.ToJson());
    env.prefs().SetInt("DayOfYear", 100);
    env.prefs().SetInt("DayOfYearYear", 2026);
    env.prefs().SetInt("DailyRewardPaidCell", 0);
    const int coins = Coins();

    EXPECT_EQ(Start(), nullptr) << "today is collected";
    NextDay();
    DailyRewardPopup* popup = Start();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->dayOfReward, 1) << "cell 0 counts as collected";
    EXPECT_TRUE(CollectedLook(*popup, 0));
    EXPECT_EQ(Coins(), coins);

    // The settings' progress reset forgets the day, not the record: the current cell, collect or not.
    Collect(*popup);
    env.prefs().DeleteKey("DayOfYear");
    popup = Start();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->dayOfReward, 1);
    EXPECT_FALSE(ButtonOn(*popup)) << "already collected";
    EXPECT_TRUE(CollectedLook(*popup, 1));
}

TEST_F(DailyRewardSceneTest, TheCalendarSurvivesARestartAndTheMapCarriesTheController) {
    Start();
    DailyRewardPopup* popup = Start();
    ASSERT_NE(popup, nullptr);
    Collect(*popup);
    const int coins = Coins();

    Reboot();
    env.world().RegisterScene(kDailyRewardScene, [](gf::Scene&) {
        gf::GameObject& canvas = ui::CreateCanvas("Canvas");
        gf::TheWorld().CreateObject("Map").AddComponent<BaseScene>().canvas = canvas.GetComponent<gf::Canvas>();
    });
    EXPECT_EQ(Start(kDailyRewardScene), nullptr);
    NextDay();
    popup = Start(kDailyRewardScene);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->dayOfReward, 1);
    Collect(*popup);
    EXPECT_EQ(Coins(), coins + rewards[1]);
}

TEST_F(DailyRewardSceneTest, ARecordThatCannotGoOnStartsANewCalendarInsteadOfNeverOpening) {
    DailyRewardDataModel longer(10, 8);
    longer.rewardReceived[7] = true;
    for (const std::string& text : {std::string("{\"DaysInTotal\": 7, \"Rew"), longer.ToJson()}) {
        SCOPED_TRACE(text);
        env.prefs().SetInt("firstTime", 1);
        env.prefs().SetInt("DayOfYear", 99);
        env.prefs().SetInt("DayOfYearYear", 2026);
        env.prefs().SetRecord(daily_reward::kFileName, text);
        DailyRewardPopup* popup = Start();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->dayOfReward, 0);
        EXPECT_TRUE(ButtonOn(*popup));
        ASSERT_TRUE(Record().has_value());
        EXPECT_EQ(Record()->daysInTotal, 7);
        Close(*popup);
    }
}

}  // namespace
}  // namespace glintfall
