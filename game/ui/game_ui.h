#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/tween/tween.h"
#include "game/common/level.h"

namespace gf {
class GameObject;
class Text;
}  // namespace gf

namespace glintfall {

class GoalUi;
class ProgressBar;

// Lays out the goals of a level under `group`: one element per collect goal, in order, and either the
// goals headline or the score headline with the score to reach. Shared by the top bar and the goals
// popup.
void BuildGoalElements(const Level& level, const gf::Prefab& goalTemplate, gf::GameObject& group,
                       gf::GameObject* goalHeadline, gf::GameObject* scoreGoalHeadline, gf::Text* scoreGoalAmountText);

// The board's top bar: the moves or time left, the score with its star bar, the goals.
class GameUi : public gf::Component {
public:
    gf::Text* limitTitleText = nullptr;
    gf::Text* limitText = nullptr;
    gf::Text* scoreText = nullptr;
    ProgressBar* progressBar = nullptr;
    GoalUi* goalUi = nullptr;
    gf::GameObject* goalHeadline = nullptr;
    gf::GameObject* scoreGoalHeadline = nullptr;
    gf::Text* scoreGoalAmountText = nullptr;
    // The glow behind the limit while few moves or seconds are left.
    gf::GameObject* limitWarning = nullptr;
    // The box the limit's digits must stay inside at any pulse.
    gf::Vec2 limitBox{150.0f, 110.0f};
    // The width the goal elements share; they shrink to fit it.
    float goalsWidth = 228.0f;

    void SetGoals(const Level& level, const gf::Prefab& goalTemplate);
    void FitScoreGoalBesideGoals();
    void SetLimitText(const std::string& text);
    // Sizes the digits so the largest pulse of this kind of limit still fits the box.
    void FitLimitText(LimitType limitType);
    void SetLimitWarning(bool on);
    // Spacing and scale of `count` goal elements `elementWidth` wide so they fit `width`.
    static float GoalScale(int count, float elementWidth, float spacing, float width);
    void SetScoreText(const std::string& text);
    // The localisation key of the limit's title ("MovesK" or "TimeK").
    void SetLimitTitle(const std::string& key);

    std::string TypeName() const override { return "GameUi"; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowTitle();
    void FitGoals();
    std::string titleKey;
    bool warning = false;
    gf::TweenHandle warningTween;
};

}  // namespace glintfall
