#include "economy/rewarded_ad_button.h"

#include "core/base_scene.h"
#include "core/glintfall_manager.h"
#include "economy/coins_system.h"
#include "economy/ui_feedback.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "services/alert_popup.h"

namespace glintfall {

namespace {
IRewardedVideoService* Videos() {
    gf::Engine* engine = gf::Engine::Instance();
    return engine ? engine->Service<IRewardedVideoService>() : nullptr;
}
}  // namespace

void RewardedAdButton::Awake() {
    IRewardedVideoService* videos = Videos();
    ShowButton(videos && videos->IsReady(PlacementId));
    if (!videos) return;
    videos->onReady.AddListener(this, [this](const std::string& placement) { OnReady(placement); });
    videos->onFinish.AddListener(this,
                                 [this](const std::string& placement, ShowResult result) { OnFinish(placement, result); });
    GlintfallManager* manager = GlintfallManager::instance.Get();
    const std::string gameId = manager ? manager->gameConfig.adsGameIdAndroid : std::string();
    videos->Initialize(gameId, manager && manager->gameConfig.adsTestMode);
}

void RewardedAdButton::ShowButton(bool shown) {
    for (size_t i = 0; i < gameObject().ChildCount(); ++i) gameObject().Child(i).SetActive(shown);
}

void RewardedAdButton::OnReady(const std::string& placementId) {
    if (placementId == PlacementId) ShowButton(true);
}

void RewardedAdButton::ShowRewardedAd() {
    IRewardedVideoService* videos = Videos();
    if (!videos || !videos->IsReady(PlacementId)) return;
    // Hidden while the video plays and until the next one is ready.
    ShowButton(false);
    videos->Show(PlacementId);
}

void RewardedAdButton::OnFinish(const std::string& placementId, ShowResult result) {
    if (placementId != PlacementId) return;
    if (result == ShowResult::Failed) {
        gf::Log::Warning("The ad did not finish due to an error.");
        return;
    }
    if (result != ShowResult::Finished) return;
    GlintfallManager* manager = GlintfallManager::instance.Get();
    if (!manager || !manager->coinsSystem) return;
    const int coins = manager->gameConfig.rewardedAdCoins;
    manager->coinsSystem->BuyCoins(coins);
    gf::GameObject* map = gf::Find("LevelScene");
    BaseScene* scene = map ? map->GetComponent<BaseScene>() : nullptr;
    if (!scene) return;
    const std::string amount = FormatCoins(coins);
    scene->OpenPopup<AlertPopup>(
        "Popups/AlertPopup",
        [amount](AlertPopup& alert) {
            alert.SetTitle("RewardType");
            alert.SetText("You earned {0} coins!", {{amount}});
        },
        false);
}

}  // namespace glintfall
