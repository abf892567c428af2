/*
 * Builds the popup for a failed level and ties its map button to an interstitial ad. The template
 * adds the level line and a broken heart, lets EndGamePopup::BuildBody add the score and goals,
 * then adds the two buttons. Enabling the popup requests an ad if none is loaded, and leaving for
 * the map shows it before the scene changes. Replay goes through the base class and shows no ad
 * here.
 */
#include "game/popups/lose_popup.h"

#include "services/ads_manager.h"
#include "core/animated_button.h"
#include "core/scene_transition.h"
#include "core/ui/popup_helpers.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "core/popup_back_key.h"
#include "game/popups/level_popup_parts.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

using namespace level_popup_parts;

constexpr struct {
    gf::Vec2 frame = kit::kFrameSize;
    gf::Vec2 levelLine{0, 276};
    kit::Box brokenHeart{{0, 178}, {140, 140}};
    float scoreY = 50, goalsY = -110;
    // The buttons span x -285 to -15 and 15 to 285, leaving a gap of 30 between them.
    kit::Box replayButton{{-150, -300}, {270, 104}};
    kit::Box mapButton{{150, -300}, {270, 104}};
} kLayout;

void BuildLosePopup(gf::GameObject& root) {
    const auto& L = kLayout;
    kit::Frame(root, "LevelFailedK", L.frame);
    LosePopup& popup = root.AddComponent<LosePopup>();
    popup.levelText = &AddLevelLine(root, L.levelLine);
    ui::AddImage(root, "BrokenHeart", "UI/HeartEmpty", L.brokenHeart.at, L.brokenHeart.size);
    EndGamePopup::BuildBody(root, popup, L.scoreY, L.goalsY);
    AnimatedButton& replay =
        kit::AddActionButton(root, "ReplayButton", "UI/ButtonGreen", L.replayButton.at, L.replayButton.size,
                             "ReplayK", &popup, [&popup] { popup.OnReplayButtonPressed(); });
    // The action is left empty because the click handler needs the transition, which can only be
    // added once the button exists.
    AnimatedButton& map =
        kit::AddActionButton(root, "MapButton", "UI/Button", L.mapButton.at, L.mapButton.size, "MapK", &popup, {});
    SameSizeLabels(root, {&replay, &map});
    root.AddComponent<PopupBackKey>().button = &map;
    SceneTransition& toMap = AddTransition(map.gameObject(), popups::MapSceneName());
    gf::WeakRef<SceneTransition> mapRef(toMap);
    map.onClick.AddListener(&popup, [&popup, mapRef] {
        // The ad call comes first, before the transition starts to leave this scene.
        popup.ShowLoseAds();
        if (SceneTransition* t = mapRef.Get()) t->PerformTransition();
    });
}

}  // namespace

gf::Prefab LosePopup::Template() { return gf::Prefab{"LosePopup", BuildLosePopup}; }

void LosePopup::OnEnable() {
    EndGamePopup::OnEnable();
    AdsManager& ads = AdsManager::Instance();
    // Requested on opening, so the ad has time to load while the player looks at the result.
    if (!ads.intLoaded) ads.RequestInterstitial(ads.isCP);
}

void LosePopup::ShowLoseAds() { AdsManager::Instance().ShowInterstitial(); }

}  // namespace glintfall
