#pragma once

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "game/common/level.h"

namespace gf {
class GameObject;
class Text;
}  // namespace gf

namespace glintfall {

// Shows the level's goals for a moment when the board has been laid out, then closes itself and
// starts play.
class LevelGoalsPopup : public Popup {
public:
    static constexpr float kShowTime = 2.4f;

    gf::GameObject* goalGroup = nullptr;
    gf::Prefab goalTemplate;
    gf::GameObject* goalHeadline = nullptr;
    gf::GameObject* scoreGoalHeadline = nullptr;
    gf::Text* scoreGoalAmountText = nullptr;

    void ListReferences(References& refs) const override {
        refs("goalGroup", goalGroup);
        refs("goalTemplate", goalTemplate);
        refs("goalHeadline", goalHeadline);
        refs("scoreGoalHeadline", scoreGoalHeadline);
        refs("scoreGoalAmountText", scoreGoalAmountText);
    }

    void SetGoals(const Level& level);

    std::string TypeName() const override { return "LevelGoalsPopup"; }

protected:
    void Start() override;

private:
    gf::Routine CloseAfterShowing();
    void StartBoard();
    bool boardStarted = false;
};

}  // namespace glintfall
