#pragma once

#include "core/popup.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/ui/text.h"
#include "game/common/level.h"

namespace glintfall {

// Shows the level's goals for a moment when the board has been laid out, then closes itself and
// starts play.
class LevelGoalsPopup : public Popup {
public:
    static constexpr float kShowTime = 2.4f;
    static constexpr const char* kPath = "Popups/LevelGoalsPopup";

    // The popup as its resource "Popups/LevelGoalsPopup" builds it.
    static gf::Prefab Template();

    gf::WeakRef<gf::GameObject> goalGroup;
    gf::Prefab goalTemplate;
    gf::WeakRef<gf::GameObject> goalHeadline;
    gf::WeakRef<gf::GameObject> scoreGoalHeadline;
    gf::WeakRef<gf::Text> scoreGoalAmountText;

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
