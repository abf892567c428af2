#pragma once

#include "game/popups/end_game_popup.h"
#include "engine/core/prefab.h"

namespace glintfall {

// The lost level: score and goals, replay or back to the map. Keeps a plain interstitial ready for
// the way out.
class LosePopup : public EndGamePopup, public IEndGamePopup {
public:
    void SetLevel(int level) override { EndGamePopup::SetLevel(level); }
    void SetScore(int score) override { EndGamePopup::SetScore(score); }
    void SetGoals(gf::GameObject& group) override { EndGamePopup::SetGoals(group); }
    void SetScoreGoal(int score, bool reached) override { EndGamePopup::SetScoreGoal(score, reached); }

    void ShowLoseAds();
    // The popup as its resource "Popups/LosePopup" builds it.
    static gf::Prefab Template();

    static constexpr const char* kPath = "Popups/LosePopup";

protected:
    void OnEnable() override;
};

}  // namespace glintfall
