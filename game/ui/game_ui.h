#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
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

    void SetGoals(const Level& level, const gf::Prefab& goalTemplate);
    void FitScoreGoalBesideGoals();
    void SetLimitText(const std::string& text);
    void SetScoreText(const std::string& text);
    // The localisation key of the limit's title ("MovesK" or "TimeK").
    void SetLimitTitle(const std::string& key);

    std::string TypeName() const override { return "GameUi"; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowTitle();
    std::string titleKey;
};

}  // namespace glintfall
