/*
 * Translates between the type names stored in JSON and the concrete tile and goal classes. Create
 * turns a name into a default-constructed object, and NameOf gives the name for an existing one.
 * The strings in each pair must match, or written data could not be read back, so a new subclass
 * needs a branch in both.
 */
#include "game/common/level_json.h"

std::shared_ptr<glintfall::LevelTile> gf::json::PolymorphicTypes<glintfall::LevelTile>::Create(
    std::string_view typeName) {
    if (typeName == "BlockTile") {
        return std::make_shared<glintfall::BlockTile>();
    }
    if (typeName == "BoosterTile") {
        return std::make_shared<glintfall::BoosterTile>();
    }
    // An unrecognised name yields null instead of a substitute tile, and the base name "LevelTile"
    // counts as unrecognised.
    return nullptr;
}

std::string_view gf::json::PolymorphicTypes<glintfall::LevelTile>::NameOf(const glintfall::LevelTile& tile) {
    if (dynamic_cast<const glintfall::BlockTile*>(&tile) != nullptr) {
        return "BlockTile";
    }
    if (dynamic_cast<const glintfall::BoosterTile*>(&tile) != nullptr) {
        return "BoosterTile";
    }
    return "LevelTile";
}

std::shared_ptr<glintfall::Goal> gf::json::PolymorphicTypes<glintfall::Goal>::Create(std::string_view typeName) {
    if (typeName == "ReachScoreGoal") {
        return std::make_shared<glintfall::ReachScoreGoal>();
    }
    if (typeName == "CollectBlockGoal") {
        return std::make_shared<glintfall::CollectBlockGoal>();
    }
    if (typeName == "CollectBlockerGoal") {
        return std::make_shared<glintfall::CollectBlockerGoal>();
    }
    return nullptr;
}

std::string_view gf::json::PolymorphicTypes<glintfall::Goal>::NameOf(const glintfall::Goal& goal) {
    // No goal class here derives from another, so the order of these tests does not matter.
    if (dynamic_cast<const glintfall::ReachScoreGoal*>(&goal) != nullptr) {
        return "ReachScoreGoal";
    }
    if (dynamic_cast<const glintfall::CollectBlockGoal*>(&goal) != nullptr) {
        return "CollectBlockGoal";
    }
    if (dynamic_cast<const glintfall::CollectBlockerGoal*>(&goal) != nullptr) {
        return "CollectBlockerGoal";
    }
    return "Goal";
}
