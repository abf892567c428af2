#include "economy/store_confirm_popup.h"

namespace glintfall {

void StoreConfirmPopup::SetText(const std::string& text) {
    if (gf::Text* label = messageText.Get()) label->SetText(text);
}

void StoreConfirmPopup::Finish(bool buy) {
    if (IsClosing()) return;
    std::function<void(bool)> answer = std::move(onAnswer);
    onAnswer = {};
    Close();
    if (answer) answer(buy);
}

void StoreConfirmPopup::OnDestroy() {
    if (!onAnswer) return;
    std::function<void(bool)> answer = std::move(onAnswer);
    onAnswer = {};
    answer(false);
}

}  // namespace glintfall
