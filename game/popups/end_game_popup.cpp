/*
 * Builds and fills the part of the end-of-level popups that is shared between them. BuildBody runs
 * while a template is being built and stores the score text, the goal row and the goal template in
 * the popup; the setters then write into those. levelText is left to the popup's own template, as
 * the lose popup does. The text and row references are weak, and a setter whose target is gone
 * returns without doing anything. Copied goals and the extra score goal are added to the same row.
 */
#include "game/popups/end_game_popup.h"

#include "engine/ui/rect_transform.h"

#include <vector>

#include "core/base_scene.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"
#include "core/ui/popup_helpers.h"
#include "game/scenes/game_scene.h"
#include "game/ui/goal_ui_element.h"
#include "core/localization_manager.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "game/popups/level_popup_parts.h"

namespace glintfall {

namespace {

constexpr struct {
    float scoreTitleAbove = 44;  // above the score line
    gf::Vec2 scoreTitleSize{300, 48};
    float scoreBelow = 12;
    gf::Vec2 scoreSize{400, 70};
    int scoreFont = 60;
    gf::Vec2 goalsPanelSize{536, 172};
    gf::Vec2 goalRowSize{500, 150};
} kLayout;

}  // namespace

// With scoreY 50 the caption is placed at 94 and the score at 38. The popup component must already
// exist, since its references are set here.
void EndGamePopup::BuildBody(gf::GameObject& root, EndGamePopup& popup, float scoreY, float goalsY) {
    const auto& L = kLayout;
    ui::AddLabel(root, "ScoreTitle", "ScoreK", {0, scoreY + L.scoreTitleAbove}, L.scoreTitleSize, kit::kInk);
    popup.scoreText = &ui::AddText(root, "Score", "0", {0, scoreY - L.scoreBelow}, L.scoreSize,
                                   {L.scoreFont, ui::kSoot, gf::TextAnchor::MiddleCenter, true});
    kit::AddPanel(root, "GoalsPanel", {0, goalsY}, L.goalsPanelSize);
    popup.goalGroup = &level_popup_parts::AddGoalRow(root, {0, goalsY}, L.goalRowSize);
    popup.goalTemplate = PopupGoalElementTemplate();
}

void EndGamePopup::SetLevel(int level) {
    gf::Text* text = levelText.Get();
    if (!text) return;
    // "Level {0}" in the player's language; the bare number where the translations lack it.
    std::string line = LocalizationManager::Instance().GetTranslation(kLevelNumberKey);
    // In "Level {0}" the marker starts at index 6 and its three characters give way to the number,
    // so level 12 reads "Level 12". Only the first marker is replaced.
    const size_t slot = line.find("{0}");
    line = slot == std::string::npos ? std::to_string(level) : line.replace(slot, 3, std::to_string(level));
    text->SetText(line);
}

void EndGamePopup::SetScore(int score) {
    gf::Text* text = scoreText.Get();
    if (!text) return;
    // Without this, a second call would leave two counts writing to the same text.
    m_scoreTween.Kill();
    text->SetText("0");
    // The count outlasts this call, so it holds the text weakly and skips its updates once the
    // text is destroyed.
    gf::WeakRef<gf::Text> target(text);
    m_scoreTween = gf::DoFloat(text, 0.0f, static_cast<float>(score), kScoreCountTime, [target](float value) {
        if (gf::Text* t = target.Get()) t->SetText(std::to_string(popups::RoundHalfEven(value)));
    });
}

void EndGamePopup::SetGoals(gf::GameObject& group) {
    gf::GameObject* into = goalGroup.Get();
    if (!into || !goalTemplate) return;
    std::vector<GoalUiElement*> sources;
    group.GetComponentsInChildren(sources);
    for (GoalUiElement* source : sources) {
        // Copies join whatever the row already holds, so calling this twice for one popup would
        // show the goals twice.
        gf::GameObject& copy = gf::Instantiate(goalTemplate, into);
        GoalUiElement* element = copy.GetComponent<GoalUiElement>();
        if (!element) continue;
        element->currentGoal = source->currentGoal;
        element->targetAmount = source->targetAmount;
        element->currentAmount = source->currentAmount;
        if (element->image && source->image) element->image->SetSprite(source->image->sprite());
        if (element->amountText && source->amountText) element->amountText->SetText(source->amountText->text());
        element->SetCompletedTick(source->isCompleted);
    }
}

void EndGamePopup::SetScoreGoal(int score, bool reached) {
    gf::GameObject* into = goalGroup.Get();
    if (!into || !goalTemplate) return;
    gf::GameObject& copy = gf::Instantiate(goalTemplate, into);
    copy.SetName("ScoreGoal");
    GoalUiElement* element = copy.GetComponent<GoalUiElement>();
    if (!element) return;
    if (element->image) element->image->SetSprite("Game/StarOn");
    element->SetCompletedTick(reached);
    // The score stays readable under its star; the tick or cross moves to the star's corner.
    if (element->amountText) {
        element->amountText->SetText(std::to_string(score));
        // Done after SetCompletedTick, so the amount is visible whatever that call did with it.
        element->amountText->gameObject().SetActive(true);
    }
    // In the template both marks sit at y -44, over the amount at -48. At {40, 46} and 40 wide
    // they reach x 60, the right edge of the 120-wide element. Both are moved, whichever one is
    // showing.
    for (gf::GameObject* mark : {element->tickImage, element->crossImage}) {
        if (!mark) continue;
        gf::RectTransform& rect = gf::EnsureRectTransform(*mark);
        rect.anchoredPosition = {40, 46};
        rect.sizeDelta = {40, 40};
    }
}

void EndGamePopup::OnReplayButtonPressed() {
    BaseScene* scene = parentScene.Get();
    // Closed first, so the goals popup the replay opens is never the entry this close removes.
    Close();
    // The cast gives null for a missing scene or one that is not a GameScene; the popup then just
    // closes.
    if (auto* board = dynamic_cast<GameScene*>(scene)) board->ResetLevelData();
}

}  // namespace glintfall
