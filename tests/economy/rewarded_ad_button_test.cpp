/*
 * Follows a rewarded video from the button's appearance to the coins and the alert, with a
 * scripted video service in place of an ad SDK. The service is added before the game starts; the
 * test then raises the inherited onReady and onFinish events itself, and the button reacts to
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/base_scene.h"
#include "home/shell_popups.h"
#include "core/ui_factory.h"
#include "economy/rewarded_ad_button.h"
#include "engine/core/engine.h"
#include "core/ui/alert_popup.h"
#include "support/economy_env.h"

namespace glintfall {
namespace {

using testing::EconomyEnv;

// The scripted second ad SDK: ready and finished when the test says.
class ScriptedVideos : public IRewardedVideoService {
public:
    void Initialize(const std::string& id, bool test) override {
        gameId = id;
        testMode = test;
    }
    bool IsReady(const std::string& placement) const override { return ready.count(placement) != 0; }
    // Just records the request. No video ends by itself, so the test chooses the result through
    // onFinish.
    void Show(const std::string& placement) override { shown.push_back(placement); }
    std::string gameId;
    bool testMode = false;
    std::set<std::string> ready;
    std::vector<std::string> shown;
};

TEST(RewardedAdButtonTest, ShownWhenReadyAndPaysOnlyAFinishedVideo) {
    EconomyEnv game;
    auto* videos = static_cast<ScriptedVideos*>(
        &game.env.engine().AddService<IRewardedVideoService>(std::make_unique<ScriptedVideos>()));
    RegisterShellPopups(game.env.prefabs());
    game.Configure({.initialCoins = 100}, R"("rewardedAdCoins": 40, "adsGameIdAndroid": "g-1", )");
    game.StartGame();
    gf::GameObject& canvas = ui::CreateCanvas("Canvas");
    BaseScene& map = gf::TheWorld().CreateObject("LevelScene").AddComponent<BaseScene>();
    map.canvas = canvas.GetComponent<gf::Canvas>();
    RewardedAdButton& button = BuildRewardedAdButton(canvas);
    game.env.Frames(2);
    gf::GameObject& face = *button.gameObject().FindChild("Button");
    EXPECT_FALSE(face.ActiveSelf()) << "hidden until the placement is ready";
    EXPECT_EQ(videos->gameId, "g-1");

    // The placement is marked ready before the event is raised, so IsReady already agrees with it
    // if a listener asks.
    videos->ready.insert("rewardedVideo");
    videos->onReady.Invoke("rewardedVideo");
    EXPECT_TRUE(face.ActiveSelf());
    button.ShowRewardedAd();
    EXPECT_EQ(videos->shown, (std::vector<std::string>{"rewardedVideo"}));

    // A skipped video, a failed one and a finished one for another placement must all leave the
    // coins at 100. The matching finish below adds the configured 40, giving 140.
    videos->onFinish.Invoke("rewardedVideo", ShowResult::Skipped);
    videos->onFinish.Invoke("rewardedVideo", ShowResult::Failed);
    videos->onFinish.Invoke("otherPlacement", ShowResult::Finished);
    EXPECT_EQ(CoinsSystem::Coins(), 100);
    videos->onFinish.Invoke("rewardedVideo", ShowResult::Finished);
    EXPECT_EQ(CoinsSystem::Coins(), 140);
    game.env.Frames(4);
    AlertPopup* alert = gf::TheWorld().FindObjectOfType<AlertPopup>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->bodyText->text(), "You earned 40 coins!");
}

}  // namespace
}  // namespace glintfall
