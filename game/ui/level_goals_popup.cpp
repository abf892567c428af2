#include "game/ui/level_goals_popup.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include "game/scenes/game_scene.h"
#include "game/ui/game_ui.h"

namespace glintfall {

void LevelGoalsPopup::SetGoals(const Level& level) {
    if (goalGroup == nullptr) {
        return;
    }
    BuildGoalElements(level, goalTemplate, *goalGroup, goalHeadline, scoreGoalHeadline, scoreGoalAmountText);
    // A score to reach and pieces to collect: the score moves up under its headline and the pieces
    // sit below it, so neither covers the other.
    int collectGoals = 0;
    for (const auto& goal : level.goals) {
        collectGoals += dynamic_cast<const ReachScoreGoal*>(goal.get()) == nullptr ? 1 : 0;
    }
    const bool both = scoreGoalHeadline != nullptr && scoreGoalHeadline->ActiveSelf() && collectGoals > 0;
    if (scoreGoalHeadline != nullptr) {
        gf::EnsureRectTransform(*scoreGoalHeadline).anchoredPosition = {0, both ? 150.0f : 110.0f};
    }
    if (scoreGoalAmountText != nullptr) {
        gf::RectTransform& amount = gf::EnsureRectTransform(scoreGoalAmountText->gameObject());
        amount.anchoredPosition = {0, both ? -78.0f : -120.0f};
        amount.sizeDelta = {420, both ? 84.0f : 110.0f};
        scoreGoalAmountText->maxSize = both ? 64 : 84;
        scoreGoalAmountText->fontSize = scoreGoalAmountText->maxSize;
    }
    gf::EnsureRectTransform(*goalGroup).anchoredPosition = {0, both ? -118.0f : -80.0f};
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
