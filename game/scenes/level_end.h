#pragma once

#include "engine/core/routine.h"
#include "game/rules/board_rules.h"
#include "game/scenes/level_popup_interfaces.h"

namespace gf {
class GameObject;
}

namespace glintfall {

class GameScene;

// The end of a level: out of moves or time the offer of more opens; a win may first turn the moves
// left into boosters that fire, then saves the stars, the unlock and the coins in one frame and
// opens the win popup. The lose popup and a bought continuation come through here as well.
class LevelEnd {
public:
    explicit LevelEnd(GameScene& scene) : m_scene(scene) {}

    void HandleEndCheck(BoardRules::EndCheck end);
    void EndGame();
    void OpenWinPopup();
    // Adds `winCoinsPerStar` for each new star to the balance; returns what was paid.
    int PayWinCoins(int stars);
    void OpenNoMovesOrTimePopup();
    void OpenLosePopup();
    void Continue();
    void OpenWarn(WarnType wt, gf::GameObject* winPopup, gf::GameObject* noMovesPopup);

    // Boosters are being awarded, or an end popup is about to open.
    bool Busy() const { return m_awarding || m_endPopupPending; }
    // A replay stops the award and the pending popups with the other routines of the level.
    void OnPlayStopped() { m_awarding = false; }
    void ForgetPendingPopup() { m_endPopupPending = false; }

private:
    gf::Routine AwardBoosters();
    gf::Routine OpenWinPopupAsync();
    gf::Routine OpenNoMovesOrTimePopupAsync();
    void SaveWin();

    GameScene& m_scene;
    bool m_awarding = false;
    bool m_endPopupPending = false;
};

}  // namespace glintfall
