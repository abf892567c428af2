#include "game/popups/ads_warning_popup.h"

#include "engine/core/game_object.h"
#include "game/popups/no_moves_or_time_popup.h"
#include "core/ui/popup_helpers.h"
#include "game/popups/win_popup.h"
#include "game/scenes/game_scene.h"

namespace glintfall {

void AdsWarningPopup::SetScene(GameScene& scene, WarnType warn) {
    gameScene = &scene;
    warnType = warn;
    popups::SetLabelKey(warnTitle.Get(), "adsWarnTitle");
    popups::SetLabelKey(warnText.Get(), warn == WarnType::Win ? "adsWarnW" : "adsWarnR");
}

void AdsWarningPopup::SetParent(WinPopup* wp, NoMovesOrTimePopup* noMoves) {
    winParent = wp;
    rebirthParent = noMoves;
}

void AdsWarningPopup::ClearAll() {
    winParent.Reset();
    rebirthParent.Reset();
}

void AdsWarningPopup::SetWarning(GameScene& scene, WarnType type, gf::GameObject* caller) {
    SetScene(scene, type);
    SetParent(caller ? caller->GetComponent<WinPopup>() : nullptr,
              caller ? caller->GetComponent<NoMovesOrTimePopup>() : nullptr);
}

void AdsWarningPopup::InitAction() {
    if (IsClosing()) return;
    WinPopup* win = winParent.Get();
    NoMovesOrTimePopup* offer = rebirthParent.Get();
    // This popup is on top of the one that asked: it leaves first, so a close that the request
    // causes below removes the asking popup's own entry.
    Close();
    if (warnType == WarnType::Win) {
        if (win) win->GoDouble();
    } else if (offer) {
        offer->OnAdsButtonPressed();
    }
    ClearAll();
}

}  // namespace glintfall
