/*
 * Describes each kind of level goal as text and lists its fields for JSON; every Reflect runs the
 * base class's version first, then adds its own fields.
 */
#include "game/common/goal.h"

#include "game/common/level_json.h"

namespace glintfall {

std::string ReachScoreGoal::ToString() const { return "Reach " + std::to_string(score) + " points"; }

std::string CollectBlockGoal::ToString() const {
    // The namespace is spelled out because the member ToString hides the free function of that
    // name.
    return "Collect " + std::to_string(amount) + " " + std::string(glintfall::ToString(blockType));
}

std::string CollectBlockerGoal::ToString() const {
    return "Collect " + std::to_string(amount) + " " + std::string(glintfall::ToString(blockerType));
}

void ReachScoreGoal::Reflect(gf::json::Fields& f) {
    Goal::Reflect(f);
    // The quoted key is the field's name in the JSON, so renaming it breaks the match with
    // existing level data.
    f("score", score);
}

void CollectBlockGoal::Reflect(gf::json::Fields& f) {
    Goal::Reflect(f);
    f("blockType", blockType);
    f("amount", amount);
}

void CollectBlockerGoal::Reflect(gf::json::Fields& f) {
    Goal::Reflect(f);
    f("blockerType", blockerType);
    f("amount", amount);
}

}  // namespace glintfall
