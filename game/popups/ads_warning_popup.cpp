/*
 * Builds the notice shown before an advertisement and passes the player's consent back to the
 * popup that asked. SetWarning must come before the action button is used: it picks the text and
 * records which kind of popup the caller is. InitAction then closes this popup and calls that
 * caller, which starts the advertisement itself.
 */
#include "game/popups/ads_warning_popup.h"

#include "engine/core/game_object.h"
#include "game/popups/no_moves_or_time_popup.h"
#include "core/ui/popup_helpers.h"
#include "game/popups/win_popup.h"
#include "game/scenes/game_scene.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

constexpr struct {
    gf::Vec2 frame{640, 640};
    kit::Box adsIcon{{0, 140}, {150, 150}};
    kit::Box text{{0, -30}, {520, 160}};
    kit::Box actionButton{{0, -200}, {330, 110}};
} kLayout;

void BuildAdsWarningPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    gf::Text& title = kit::Frame(root, "adsWarnTitle", L.frame);
    AdsWarningPopup& popup = root.AddComponent<AdsWarningPopup>();
    popup.warnTitle = &title;
    // The callback may outlive this function because the reference names the component on root,
    // not a local object.
    kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    ui::AddImage(root, "Ads", "Shop/Ads", L.adsIcon.at, L.adsIcon.size);
    gf::Text& text = ui::AddText(root, "Text", "", L.text.at, L.text.size, kit::kBody);
    // The text starts empty; SetScene gives this component its key once the kind of warning is
    // known.
    text.gameObject().AddComponent<UIlocalizedText>();
    popup.warnText = &text;
    kit::AddActionButton(root, "ActionButton", "UI/ButtonGreen", L.actionButton.at, L.actionButton.size, "WatchAdK",
                         &popup, [&popup] { popup.InitAction(); });
}

}  // namespace

// The resource keeps the spelling "AdsWarningPOpup": scripts and the other popups open it by that path.
gf::Prefab AdsWarningPopup::Template() { return gf::Prefab{"AdsWarningPOpup", BuildAdsWarningPopup}; }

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
    // The caller is one object, so normally just one lookup finds something and the other
    // reference stays empty. A null caller clears both.
    SetParent(caller ? caller->GetComponent<WinPopup>() : nullptr,
              caller ? caller->GetComponent<NoMovesOrTimePopup>() : nullptr);
}

void AdsWarningPopup::InitAction() {
    // A second press while the popup is closing must not ask for the advertisement twice.
    if (IsClosing()) return;
    WinPopup* win = winParent.Get();
    NoMovesOrTimePopup* offer = rebirthParent.Get();
    // This popup is on top of the one that asked: it leaves first, so a close that the request
    // causes below removes the asking popup's own entry.
    Close();
    // The warning kind picks the path, and a parent that has gone away meanwhile means nothing is
    // requested.
    if (warnType == WarnType::Win) {
        if (win) win->GoDouble();
    } else if (offer) {
        offer->OnAdsButtonPressed();
    }
    ClearAll();
}

}  // namespace glintfall
