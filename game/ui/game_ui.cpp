#include "game/ui/game_ui.h"

#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "game/ui/moves_time_counter_animation.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/ui/goal_ui.h"
#include "game/ui/goal_ui_element.h"
#include "core/localization_manager.h"
#include "core/ui/ui_base.h"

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
    FitGoals();
}

float GameUi::GoalScale(int count, float elementWidth, float spacing, float width) {
    if (count <= 0 || elementWidth <= 0.0f) return 1.0f;
    const float gaps = static_cast<float>(count - 1) * spacing;
    return std::clamp((width - gaps) / (static_cast<float>(count) * elementWidth), 0.3f, 1.0f);
}

void GameUi::FitGoals() {
    gf::GameObject* group = goalUi != nullptr ? goalUi->group : nullptr;
    auto* layout = group != nullptr ? group->GetComponent<gf::HorizontalLayoutGroup>() : nullptr;
    if (layout == nullptr) return;
    std::vector<gf::GameObject*> elements;
    for (size_t i = 0; i < group->ChildCount(); ++i) {
        if (group->Child(i).ActiveSelf() && !group->Child(i).IsBeingDestroyed()) elements.push_back(&group->Child(i));
    }
    if (elements.empty()) return;
    const float gap = 4.0f;
    const float elementWidth = gf::EnsureRectTransform(*elements.front()).sizeDelta.x;
    // The group may itself be drawn smaller beside a score goal; the elements fill what it has.
    const float width = gf::EnsureRectTransform(*group).sizeDelta.x;
    const float scale = GoalScale(static_cast<int>(elements.size()), elementWidth, gap, width);
    // The layout places the elements by their full width; a negative share of the spacing pulls
    // the shrunk ones together so they sit side by side.
    layout->spacing = gap - elementWidth * (1.0f - scale);
    for (gf::GameObject* element : elements) element->transform().SetLocalScale(scale);
}

void GameUi::FitLimitText(LimitType limitType) {
    if (limitText == nullptr) return;
    const float pulse = limitType == LimitType::Time ? MovesTimeCounterAnimation::kLargestTimeScale
                                                     : MovesTimeCounterAnimation::kLargestMovesScale;
    // Best fit picks the largest size whose text fits this rectangle before scaling; scaled by the
    // largest pulse it is still inside the box.
    gf::EnsureRectTransform(limitText->gameObject()).sizeDelta = {limitBox.x / pulse, limitBox.y / pulse};
    limitText->bestFit = true;
    limitText->maxSize = 104;
    limitText->minSize = 20;
}

void GameUi::SetLimitWarning(bool on) {
    if (limitWarning == nullptr || on == warning) return;
    warning = on;
    warningTween.Kill();
    auto* group = limitWarning->GetComponent<gf::CanvasGroup>();
    if (!on) {
        limitWarning->SetActive(false);
        return;
    }
    limitWarning->SetActive(true);
    if (group == nullptr) return;
    group->alpha = 0.25f;
    gf::CanvasGroup* target = group;
    warningTween = gf::DoFloat(limitWarning, 0.25f, 0.9f, 0.45f, [target](float v) { target->alpha = v; })
                       .SetEase(gf::Ease::InOutSine)
                       .SetLoops(-1, gf::LoopType::Yoyo);
}

void GameUi::FitScoreGoalBesideGoals() {
    // A level with a score to reach and pieces to collect shows both: the score shrinks up under its
    // headline and the goal pictures move down and shrink, so neither covers the other.
    if (scoreGoalHeadline == nullptr || scoreGoalAmountText == nullptr) return;
    int active = 0;
    for (size_t i = 0; i < goalUi->group->ChildCount(); ++i) {
        active += goalUi->group->Child(i).ActiveSelf() ? 1 : 0;
    }
    const bool both = scoreGoalHeadline->ActiveSelf() && active > 0;
    // Side by side under the headline: the score on the left, the pieces on the right.
    if (auto* amount = scoreGoalAmountText->gameObject().GetComponent<gf::RectTransform>()) {
        amount->anchoredPosition = both ? gf::Vec2{-58, -14} : gf::Vec2{0, -10};
        amount->sizeDelta = both ? gf::Vec2{108, 56} : gf::Vec2{210, 64};
    }
    scoreGoalAmountText->fontSize = both ? 34 : 44;
    scoreGoalAmountText->maxSize = scoreGoalAmountText->fontSize;
    if (auto* group = goalUi->group->GetComponent<gf::RectTransform>()) {
        group->anchoredPosition = both ? gf::Vec2{58, -14} : gf::Vec2{0, -14};
        group->sizeDelta = {both ? 108.0f : goalsWidth, 100.0f};
    }
    goalUi->group->transform().SetLocalScale(1.0f);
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
