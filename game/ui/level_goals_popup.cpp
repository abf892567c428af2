#include "game/ui/level_goals_popup.h"

#include "game/scenes/game_scene.h"
#include "game/ui/game_ui.h"

namespace glintfall {

void LevelGoalsPopup::SetGoals(const Level& level) {
    if (goalGroup == nullptr) {
        return;
    }
    BuildGoalElements(level, goalTemplate, *goalGroup, goalHeadline, scoreGoalHeadline, scoreGoalAmountText);
}

void LevelGoalsPopup::Start() {
    Popup::Start();
    // Play starts however the popup goes, also when something else closes it early (the settings
    // button closes the top popup); otherwise the board would wait for ever.
    onClose.AddListener(this, [this] { StartBoard(); });
    StartRoutine(CloseAfterShowing());
}

gf::Routine LevelGoalsPopup::CloseAfterShowing() {
    co_await gf::WaitSeconds(kShowTime);
    Close();
}

void LevelGoalsPopup::StartBoard() {
    if (boardStarted) {
        return;
    }
    boardStarted = true;
    if (auto* board = dynamic_cast<GameScene*>(parentScene.Get())) {
        board->StartGame();
    }
}

}  // namespace glintfall
