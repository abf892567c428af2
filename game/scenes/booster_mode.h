#pragma once

#include <array>

#include "core/rules/board_enums.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/scenes/booster_button_slot.h"

namespace gf {
class GameObject;
class Text;
}  // namespace gf

namespace glintfall {

class GameScene;
class Level;

// The four in-level booster buttons and placing a booster on the board: a button with stock turns
// booster mode on (the overlay fades in), the next tap on a cell places the booster there and takes
// one from the stock; a tap beside the board, or Back, leaves the mode. A button without stock
// offers to buy some.
class BoosterMode {
public:
    explicit BoosterMode(GameScene& scene) : m_scene(scene) {}

    void SetButtons(const std::array<BoosterButtonRef, kBoosterTypeCount>& buttons) { m_buttons = buttons; }
    void SetOverlay(gf::GameObject* panel, gf::Text* hintText);

    // Shows the buttons the level offers, each with the player's stock.
    void SetPurchasableBoostersData(const Level& level);
    // Button n (0 to 3), or nullptr.
    IBoosterButton* BoosterButton(int n) const;
    void OnBoosterButtonPressed(IBoosterButton* button);
    void EnableBoosterMode(IBoosterButton* boosterButton);
    void DisableBoosterMode();
    // Places the booster in `idx`; -1 is a tap beside the board.
    void HandleBoosterPlacement(int idx);

    bool boosterMode() const { return m_boosterMode; }
    IBoosterButton* currentBoosterButton() const { return m_currentBoosterButton.Get(); }
    gf::GameObject* ingameBoosterPanel() const { return m_ingameBoosterPanel.Get(); }
    gf::Text* ingameBoosterText() const { return m_ingameBoosterText.Get(); }

private:
    void FadeBoosterOverlay(bool in);

    GameScene& m_scene;
    std::array<BoosterButtonRef, kBoosterTypeCount> m_buttons;
    gf::WeakRef<gf::GameObject> m_ingameBoosterPanel;
    gf::WeakRef<gf::Text> m_ingameBoosterText;
    bool m_boosterMode = false;
    BoosterButtonRef m_currentBoosterButton;
    gf::TweenHandle m_ingameBoosterBgTweenId;
};

}  // namespace glintfall
