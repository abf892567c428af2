#pragma once

#include <memory>

#include "engine/core/component.h"
#include "game/common/goal.h"
#include "game/common/level.h"

namespace gf {
class GameObject;
class Image;
class Text;
}  // namespace gf

namespace glintfall {

// One goal on the top bar or on a level popup: its picture and what is still to collect, then a
// tick when it is met (or a cross on a popup when it was not).
class GoalUiElement : public gf::Component {
public:
    gf::Image* image = nullptr;
    gf::Text* amountText = nullptr;
    gf::GameObject* tickImage = nullptr;
    gf::GameObject* crossImage = nullptr;
    gf::GameObject* shineParticles = nullptr;
    gf::GameObject* starParticles = nullptr;
    bool isCompleted = false;
    std::shared_ptr<const Goal> currentGoal;
    int targetAmount = 0;
    int currentAmount = 0;

    void Fill(std::shared_ptr<const Goal> goal, const Level& level);
    void UpdateGoal(const GameState& state);
    void SetCompletedTick(bool completed);
    // A collected piece reached the counter: the picture bumps.
    void Bump();
    // True when pieces of this kind count for the goal.
    bool Counts(BlockType type) const;
    bool Counts(BlockerType type) const;

    // The goal picture's resource path for a collect goal ("Game/Block3", "Game/Rust", "Game/Ice").
    static std::string PicturePath(const Goal& goal, const Level& level);

    std::string TypeName() const override { return "GoalUiElement"; }

protected:
    void Awake() override;
};

}  // namespace glintfall
