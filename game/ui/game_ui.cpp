#include "game/ui/game_ui.h"

#include "engine/ui/rect_transform.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/ui/goal_ui.h"
#include "game/ui/goal_ui_element.h"
#include "services/localization_manager.h"
#include "services/ui_base.h"

namespace glintfall {

void BuildGoalElements(const Level& level, const gf::Prefab& goalTemplate, gf::GameObject& group,
                       gf::GameObject* goalHeadline, gf::GameObject* scoreGoalHeadline, gf::Text* scoreGoalAmountText) {
    // Hidden at once, so the layout does not count them until they are gone at the end of the frame.
    for (size_t i = 0; i < group.ChildCount(); ++i) {
        group.Child(i).SetActive(false);
        gf::Destroy(group.Child(i));
    }
    const ReachScoreGoal* scoreGoal = nullptr;
    for (const auto& goal : level.goals) {
        if (goal == nullptr) {
            continue;
        }
        if (const auto* score = dynamic_cast<const ReachScoreGoal*>(goal.get())) {
            scoreGoal = score;
            continue;
        }
        if (!goalTemplate) {
            continue;
        }
        gf::GameObject& element = gf::Instantiate(goalTemplate, &group);
        if (auto* ui = element.GetComponent<GoalUiElement>()) {
            ui->Fill(goal, level);
        }
    }
    if (goalHeadline != nullptr) {
        goalHeadline->SetActive(scoreGoal == nullptr);
    }
    if (scoreGoalHeadline != nullptr) {
        scoreGoalHeadline->SetActive(scoreGoal != nullptr);
    }
    if (scoreGoal != nullptr && scoreGoalAmountText != nullptr) {
        scoreGoalAmountText->SetText(std::to_string(scoreGoal->score));
    }
}

void GameUi::Awake() {
    if (goalHeadline != nullptr) {
        goalHeadline->SetActive(false);
    }
}

void GameUi::Start() {
    LocalizationManager::Instance().OnLanguageChange.AddListener(this, [this] { ShowTitle(); });
}

void GameUi::SetGoals(const Level& level, const gf::Prefab& goalTemplate) {
    if (goalUi == nullptr || goalUi->group == nullptr) {
        return;
    }
    BuildGoalElements(level, goalTemplate, *goalUi->group, goalHeadline, scoreGoalHeadline, scoreGoalAmountText);
    FitScoreGoalBesideGoals();
}

void GameUi::FitScoreGoalBesideGoals() {
    // A level with a score to reach and pieces to collect shows both: the score shrinks up under its
    // headline and the goal pictures move down and shrink, so neither covers the other.
    if (scoreGoalHeadline == nullptr || scoreGoalAmountText == nullptr) return;
    const bool both = scoreGoalHeadline->ActiveSelf() && goalUi->group->ChildCount() > 0;
    if (auto* amount = scoreGoalAmountText->gameObject().GetComponent<gf::RectTransform>()) {
        amount->anchoredPosition = both ? gf::Vec2{0, 16} : gf::Vec2{0, -10};
    }
    scoreGoalAmountText->fontSize = both ? 30 : 44;
    if (auto* group = goalUi->group->GetComponent<gf::RectTransform>()) {
        group->anchoredPosition = both ? gf::Vec2{0, -38} : gf::Vec2{0, -12};
    }
    goalUi->group->transform().SetLocalScale(both ? 0.72f : 1.0f);
}

void GameUi::SetLimitText(const std::string& text) {
    if (limitText != nullptr) {
        limitText->SetText(text);
    }
}

void GameUi::SetScoreText(const std::string& text) {
    if (scoreText != nullptr) {
        scoreText->SetText(text);
    }
}

void GameUi::SetLimitTitle(const std::string& key) {
    titleKey = key;
    ShowTitle();
}

void GameUi::ShowTitle() {
    if (limitTitleText == nullptr || titleKey.empty()) {
        return;
    }
    // A localised label keeps its own text across language changes; it only needs the new key.
    if (auto* label = limitTitleText->gameObject().GetComponent<UIlocalizedText>()) {
        label->SetKey(titleKey);
        return;
    }
    limitTitleText->SetText(LocalizationManager::Instance().GetTranslation(titleKey));
}

}  // namespace glintfall
