/*
 * Builds a button that offers a rewarded video and runs its cycle: hidden until a video is ready,
 * hidden again on a tap, coins paid when the video finishes. The builders lay out the holder's
 * children and attach the component to the holder; from then on the video service drives it
 * through its ready and finish events. Both events name a placement, and other placements are
 * ignored.
 */
#include "economy/rewarded_ad_button.h"

#include "core/base_scene.h"
#include "core/glintfall_manager.h"
#include "economy/coins_system.h"
#include "economy/ui_feedback.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "core/ui/alert_popup.h"
#include "core/animated_button.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

constexpr struct {
    kit::Box holder{{84, 120}, {128, 150}};  // from the left edge's middle
    kit::Box button{{0, 12}, {118, 118}};    // with the caption under it
    kit::Box slotButton{{0, 0}, {110, 110}};  // in a slot, without
    kit::Box icon{{0, 4}, {80, 80}};
    kit::Box coin{{36, -36}, {44, 44}};
    kit::Box caption{{0, -66}, {170, 40}};
    int captionFont = 24;
} kLayout;

}  // namespace

RewardedAdButton& BuildRewardedAdButton(gf::GameObject& canvas) {
    const auto& L = kLayout;
    gf::GameObject& holder = canvas.CreateChild("RewardedAdButton");
    ui::Place(holder, L.holder.at, L.holder.size, {0.0f, 0.5f});
    return BuildRewardedAdButtonInto(holder, true);
}

RewardedAdButton& BuildRewardedAdButtonInto(gf::GameObject& holder, bool caption) {
    const auto& L = kLayout;
    const kit::Box& place = caption ? L.button : L.slotButton;
    AnimatedButton& button = ui::AddButton(holder, "Button", "UI/ButtonRound", place.at, place.size);
    ui::AddClickSound(button);
    gf::Image& icon = ui::AddImage(button.gameObject(), "Icon", "UI/VideoAd", L.icon.at, L.icon.size);
    // The icon and the coin lie over the button, so they are left out of hit testing and a tap on
    // them still reaches it.
    icon.raycastTarget = false;
    gf::Image& coin = ui::AddImage(button.gameObject(), "Coin", "UI/Coin", L.coin.at, L.coin.size);
    coin.raycastTarget = false;
    if (caption)
        ui::AddLabel(holder, "Caption", "FreeCoinsK", L.caption.at, L.caption.size,
                     ui::TextStyle{L.captionFont, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    // Added last: when it wakes it hides the finished button until a video is ready.
    RewardedAdButton& rewarded = holder.AddComponent<RewardedAdButton>();
    button.onClick.AddListener(&rewarded, [&rewarded] { rewarded.ShowRewardedAd(); });
    return rewarded;
}

namespace {
IRewardedVideoService* Videos() {
    gf::Engine* engine = gf::Engine::Instance();
    return engine ? engine->Service<IRewardedVideoService>() : nullptr;
}
}  // namespace

void RewardedAdButton::Awake() {
    IRewardedVideoService* videos = Videos();
    // A video may have become ready before this object woke, so the first state is asked for
    // instead of waiting for an event. Without a service the button stays hidden and nothing is
    // connected.
    ShowButton(videos && videos->IsReady(PlacementId));
    if (!videos) return;
    videos->onReady.AddListener(this, [this](const std::string& placement) { OnReady(placement); });
    videos->onFinish.AddListener(this,
                                 [this](const std::string& placement, ShowResult result) { OnFinish(placement, result); });
    GlintfallManager* manager = GlintfallManager::instance.Get();
    const std::string gameId = manager ? manager->gameConfig.adsGameIdAndroid : std::string();
    // Comes after both listeners are added, so a ready event raised during initialisation is not
    // missed. Without a manager the service is still initialised, with an empty id and test mode
    // off.
    videos->Initialize(gameId, manager && manager->gameConfig.adsTestMode);
}

void RewardedAdButton::ShowButton(bool shown) {
    // Switches the children and leaves the holder itself alone, since the holder carries this
    // component.
    for (size_t i = 0; i < gameObject().ChildCount(); ++i) gameObject().Child(i).SetActive(shown);
}

void RewardedAdButton::OnReady(const std::string& placementId) {
    if (placementId == PlacementId) ShowButton(true);
}

void RewardedAdButton::ShowRewardedAd() {
    IRewardedVideoService* videos = Videos();
    // Readiness is checked again at the tap, as it may have changed since the button appeared; in
    // that case the tap does nothing and the button stays visible.
    if (!videos || !videos->IsReady(PlacementId)) return;
    // Hidden while the video plays and until the next one is ready.
    ShowButton(false);
    // Hiding comes before this call, so a ready event raised from inside it would show the button
    // again and not be overridden.
    videos->Show(PlacementId);
}

void RewardedAdButton::OnFinish(const std::string& placementId, ShowResult result) {
    if (placementId != PlacementId) return;
    if (result == ShowResult::Failed) {
        gf::Log::Warning("The ad did not finish due to an error.");
        return;
    }
    // A result that is neither Failed nor Finished ends here, with no coins and no message.
    if (result != ShowResult::Finished) return;
    GlintfallManager* manager = GlintfallManager::instance.Get();
    if (!manager || !manager->coinsSystem) return;
    const int coins = manager->gameConfig.rewardedAdCoins;
    // Paid before the scene is looked up: without a LevelScene the player misses only the popup,
    // not the coins.
    manager->coinsSystem->BuyCoins(coins);
    gf::GameObject* map = gf::Find("LevelScene");
    BaseScene* scene = map ? map->GetComponent<BaseScene>() : nullptr;
    if (!scene) return;
    const std::string amount = FormatCoins(coins);
    // The lambda holds its own copy of the formatted amount, so it needs nothing from this call's
    // stack. For 1500 coins an English player reads "You earned 1,500 coins!".
    scene->OpenPopup<AlertPopup>(
        "Popups/AlertPopup",
        [amount](AlertPopup& alert) {
            alert.SetTitle("RewardType");
            alert.SetText("You earned {0} coins!", {{amount}});
        },
        false);
}

}  // namespace glintfall
