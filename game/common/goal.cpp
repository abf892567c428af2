#include "game/common/goal.h"

namespace glintfall {

std::string ReachScoreGoal::ToString() const { return "Reach " + std::to_string(score) + " points"; }

std::string CollectBlockGoal::ToString() const {
    return "Collect " + std::to_string(amount) + " " + std::string(glintfall::ToString(blockType));
}

std::string CollectBlockerGoal::ToString() const {
    return "Collect " + std::to_string(amount) + " " + std::string(glintfall::ToString(blockerType));
}

}  // namespace glintfall
