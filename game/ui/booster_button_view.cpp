/*
 * Shows either the stock or the plus on a booster button, and hands a press to the callback its
 * builder set.
 */
#include "game/ui/booster_button_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace glintfall {

void BoosterButtonView::UpdateAmount(int amount) {
    const bool owned = amount != 0;
    if (amountGroup != nullptr) {
        amountGroup->SetActive(owned);
    }
    if (moreGroup != nullptr) {
        moreGroup->SetActive(!owned);
    }
    // At zero the old text stays, hidden together with its badge.
    if (owned && amountText != nullptr) {
        amountText->SetText(std::to_string(amount));
    }
}

void BoosterButtonView::Press() {
    if (onPressed) {
        onPressed();
    }
}

}  // namespace glintfall
