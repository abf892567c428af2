/*
 * Asks the player to confirm a purchase and reports one yes or no through onAnswer. Buy, Cancel
 * and the close button go through Finish, while a popup destroyed without an answer reports false
 * from OnDestroy. Whoever opens it sets onAnswer; emptying that field marks the question as
 * answered.
 */
#include "economy/store_confirm_popup.h"
#include "core/animated_button.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "services/ads_manager.h"

namespace glintfall {

namespace {

constexpr struct {
    gf::Vec2 frame{600, 600};
    kit::Box message{{0, 40}, {500, 260}};
    kit::Box cancelButton{{-135, -180}, {250, 105}};
    kit::Box buyButton{{135, -180}, {250, 105}};
} kLayout;

void BuildStoreConfirmPopup(gf::GameObject& root) {
    const auto& L = kLayout;
    kit::Frame(root, "StoreTitleK", L.frame);
    StoreConfirmPopup& popup = root.AddComponent<StoreConfirmPopup>();
    root.AddComponent<InterstitialHold>();  // no advert over what it pays or sells
    ui::AddPopupSounds(popup);
    kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.OnCancelButtonPressed(); });
    popup.messageText = &ui::AddText(root, "Message", "", L.message.at, L.message.size, kit::kBody);
    AnimatedButton& cancel =
        kit::AddActionButton(root, "CancelButton", "UI/ButtonRed", L.cancelButton.at, L.cancelButton.size, "CancelK",
                             &popup, [&popup] { popup.OnCancelButtonPressed(); });
    ui::AddClickSound(cancel);
    AnimatedButton& buy = kit::AddActionButton(root, "BuyButton", "UI/ButtonGreen", L.buyButton.at, L.buyButton.size,
                                               "BuyK", &popup, [&popup] { popup.OnBuyButtonPressed(); });
    ui::AddClickSound(buy);
}

}  // namespace

gf::Prefab StoreConfirmPopup::Template() { return gf::Prefab{"StoreConfirmPopup", BuildStoreConfirmPopup}; }

void StoreConfirmPopup::SetText(const std::string& text) {
    if (gf::Text* label = messageText.Get()) label->SetText(text);
}

void StoreConfirmPopup::Finish(bool buy) {
    // A second press while the popup is closing is ignored.
    if (IsClosing()) return;
    std::function<void(bool)> answer = std::move(onAnswer);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly; otherwise
    // OnDestroy could answer a second time.
    onAnswer = {};
    Close();
    // Called from a local copy after Close, so the callback finds this popup already closing.
    if (answer) answer(buy);
}

void StoreConfirmPopup::OnDestroy() {
    if (!onAnswer) return;
    std::function<void(bool)> answer = std::move(onAnswer);
    onAnswer = {};
    answer(false);
}

}  // namespace glintfall
