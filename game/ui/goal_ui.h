#pragma once

#include "engine/core/component.h"
#include "game/common/game_state.h"

namespace gf {
class GameObject;
}

namespace glintfall {

// The goal elements of the top bar, side by side in `group`.
class GoalUi : public gf::Component {
public:
    gf::GameObject* group = nullptr;

    void UpdateGoals(const GameState& state);

    std::string TypeName() const override { return "GoalUi"; }
};

}  // namespace glintfall
