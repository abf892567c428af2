/*
 * Hands the game state to the goal elements under `group`, looked up afresh on each call, leaving
 * out those whose destruction is already under way.
 */
#include "game/ui/goal_ui.h"

#include <vector>

#include "engine/core/game_object.h"
#include "game/ui/goal_ui_element.h"

namespace glintfall {

void GoalUi::UpdateGoals(const GameState& state) {
    if (group == nullptr) {
        return;
    }
    std::vector<GoalUiElement*> elements;
    group->GetComponentsInChildren(elements, true);
    for (GoalUiElement* element : elements) {
        if (!element->IsBeingDestroyed() && !element->gameObject().IsBeingDestroyed()) {
            element->UpdateGoal(state);
        }
    }
}

}  // namespace glintfall
