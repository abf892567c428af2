/*
 * Runs the in-level boosters, from the button press to the placed piece and the reduced stock.
 * Pressing a button either enters booster mode or, without stock, opens the purchase popup. While
 * the mode is on, BoardTaps sends presses to HandleBoosterPlacement, which asks the rules and
 * usually ends the mode. Stock lives in Prefs under one key per booster type, and the buttons only
 * display it. Buttons and overlay are held weakly, so they may be destroyed before this object.
 */
#include "game/scenes/booster_mode.h"

#include <algorithm>
#include <string>

#include "core/glintfall_manager.h"
#include "core/popup.h"
#include "core/prefs.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "game/common/level.h"
#include "game/rules/board_record.h"
#include "game/rules/board_rules.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/level_popup_interfaces.h"
#include "game/scenes/record_player.h"
#include "game/ui/booster_overlay.h"

namespace glintfall {

void BoosterMode::SetOverlay(gf::GameObject* panel, gf::Text* hintText) {
    m_ingameBoosterPanel = panel;
    m_ingameBoosterText = hintText;
}

// Null for an index outside the slots, for an empty slot and for a button whose object has been
// destroyed.
IBoosterButton* BoosterMode::BoosterButton(int n) const {
    return n >= 0 && n < kBoosterTypeCount ? m_buttons[static_cast<std::size_t>(n)].Get() : nullptr;
}

// The loop index serves as slot, BoosterType value and stock key alike, so the three must stay in
// the same order.
void BoosterMode::SetPurchasableBoostersData(const Level& level) {
    for (int n = 0; n < kBoosterTypeCount; ++n) {
        IBoosterButton* button = BoosterButton(n);
        if (button == nullptr) {
            continue;
        }
        const auto type = static_cast<BoosterType>(n);
        const auto it = level.availableBoosters.find(type);
        if (it == level.availableBoosters.end()) {
            gf::Log::Error("Levels/" + std::to_string(level.id) + ": availableBoosters has no entry for " +
                           std::string(ToString(type)));
        }
        // A missing entry has been logged above and counts as not offered, so its button is
        // hidden.
        const bool available = it != level.availableBoosters.end() && it->second;
        button->ButtonObject().SetActive(available);
        if (available) {
            // A stored count below zero is shown as 0; -3, for example, appears as 0.
            button->UpdateAmount(std::max(0, Prefs().GetInt(GlintfallManager::BoosterKey(n), 0)));
        }
    }
}

// Presses are ignored while the rules are awarding boosters at the end of a level.
void BoosterMode::OnBoosterButtonPressed(IBoosterButton* button) {
    if (button == nullptr || m_scene.currentlyAwardingBoosters()) {
        return;
    }
    const int type = static_cast<int>(button->BoosterKind());
    // A negative count (a damaged or edited store) is none, not an endless supply.
    if (Prefs().GetInt(GlintfallManager::BoosterKey(type), 0) > 0) {
        EnableBoosterMode(button);
        return;
    }
    m_scene.OpenPopup<Popup>("Popups/BuyBoostersPopup", [button](Popup& popup) {
        if (auto* offer = popup.gameObject().GetComponent<IBuyBoostersPopup>()) {
            offer->SetBooster(button);
        }
    });
}

void BoosterMode::EnableBoosterMode(IBoosterButton* boosterButton) {
    if (boosterButton == nullptr) {
        return;
    }
    m_currentBoosterButton = boosterButton;
    m_boosterMode = true;
    FadeBoosterOverlay(true);
}

// Does nothing when the mode is already off, so callers such as ResetLevelData can call it freely
// without starting another fade-out.
void BoosterMode::DisableBoosterMode() {
    if (!m_boosterMode) {
        return;
    }
    m_boosterMode = false;
    m_currentBoosterButton = nullptr;
    FadeBoosterOverlay(false);
}

void BoosterMode::FadeBoosterOverlay(bool in) {
    if (m_ingameBoosterPanel == nullptr) {
        return;
    }
    if (auto* overlay = m_ingameBoosterPanel->GetComponent<BoosterOverlay>()) {
        if (in) {
            m_ingameBoosterBgTweenId = overlay->FadeIn();
        } else {
            // The fade-in may still be running if the mode ends quickly; it is killed first so
            // that both fades do not drive the overlay at once.
            m_ingameBoosterBgTweenId.Kill();
            overlay->FadeOut();
        }
    }
}

void BoosterMode::HandleBoosterPlacement(int idx) {
    BoardRules* rules = m_scene.PlayRules();
    // The comparison also catches a button destroyed since the mode began; the mode then ends
    // without touching the board.
    if (rules == nullptr || m_currentBoosterButton == nullptr) {
        DisableBoosterMode();
        return;
    }
    const BoosterType type = m_currentBoosterButton->BoosterKind();
    BoardRecord record;
    // A negative index never reaches the rules. It becomes Cancelled, which skips the Placed
    // branch and falls through to leaving the mode with the stock untouched.
    const BoardRules::PlaceOutcome outcome =
        idx >= 0 ? rules->PlaceBooster(idx, type, &record) : BoardRules::PlaceOutcome::Cancelled;
    if (outcome == BoardRules::PlaceOutcome::Ignored) {
        return;  // ice or a booster: booster mode stays on
    }
    if (outcome == BoardRules::PlaceOutcome::Placed) {
        m_scene.Player().Play(record, Playback::Place);
        m_scene.Sync();
        const std::string key = GlintfallManager::BoosterKey(static_cast<int>(type));
        // Re-read from Prefs and lowered by one, never below zero: 3 becomes 2, and 0 stays 0.
        const int stock = std::max(0, Prefs().GetInt(key, 0) - 1);
        Prefs().SetInt(key, stock);
        // The new stock is already saved, so a button that has gone by now only misses its display
        // update.
        if (IBoosterButton* button = m_currentBoosterButton.Get()) {
            button->UpdateAmount(stock);
        }
    }
    DisableBoosterMode();
}

}  // namespace glintfall
