/*
 * Describes the fields of a level and its tiles for JSON, and checks a filled level before it is
 * played. The Reflect methods pair each member with its key, while ValidateLevel looks at the
 * resulting values and gathers problems as text instead of stopping at the first one. Tiles and
 * goals are held through base pointers, so both the checks and the collectable count use
 * dynamic_cast to find the concrete kind.
 */
#include "game/common/level.h"

#include "game/common/level_json.h"

namespace glintfall {

void LevelTile::Reflect(gf::json::Fields& f) { f("blockerType", blockerType); }

void BlockTile::Reflect(gf::json::Fields& f) {
    // The base part must be passed on explicitly, since this override replaces it; without the
    // call the blocker covering the cell would be neither read nor written.
    LevelTile::Reflect(f);
    f("type", type);
}

void BoosterTile::Reflect(gf::json::Fields& f) {
    LevelTile::Reflect(f);
    f("type", type);
}

void TileDef::Reflect(gf::json::Fields& f) {
    f("x", x);
    f("y", y);
}

// The strings are the keys of the level format. A member can be renamed freely, but changing a key
// stops existing level files from filling that member.
void Level::Reflect(gf::json::Fields& f) {
    f("id", id);
    f("width", width);
    f("height", height);
    f("tiles", tiles);
    f("limitType", limitType);
    f("limit", limit);
    f("penalty", penalty);
    f("goals", goals);
    f("availableColors", availableColors);
    f("score1", score1);
    f("score2", score2);
    f("score3", score3);
    f("awardBoostersWithRemainingMoves", awardBoostersWithRemainingMoves);
    f("awardedBoosterType", awardedBoosterType);
    f("collectableChance", collectableChance);
    f("collectableType", collectableType);
    f("machineTypes", machineTypes);
    f("availableBoosters", availableBoosters);
}

int Level::NeededCollectables() const {
    int needed = 0;
    for (const auto& goal : goals) {
        // The cast gives null for other goal kinds and for an empty pointer, so both are skipped.
        // Goals for 2 and 3 collectables add up to 5, while a goal for an ordinary block adds
        // nothing.
        if (const auto* collect = dynamic_cast<const CollectBlockGoal*>(goal.get());
            collect != nullptr && collect->blockType == BlockType::Collectable) {
            needed += collect->amount;
        }
    }
    return needed;
}

std::vector<std::string> ValidateLevel(const Level& level) {
    std::vector<std::string> problems;
    const std::string where = "level " + std::to_string(level.id) + ": ";
    // The size is settled first because the expected tile count depends on it. A size that is not
    // positive skips the count comparison but still lets the tiles be checked one by one.
    if (level.width <= 0 || level.height <= 0) {
        problems.push_back(where + "width and height must be positive (" + std::to_string(level.width) + " x " +
                           std::to_string(level.height) + ")");
    } else if (level.width > kMaxBoardSide || level.height > kMaxBoardSide) {
        problems.push_back(where + "width and height " + std::to_string(level.width) + " x " +
                           std::to_string(level.height) + " are larger than the game can show (at most " +
                           std::to_string(kMaxBoardSide) + " x " + std::to_string(kMaxBoardSide) + ")");
        // Widened before multiplying so the product is not computed in int. A 3 x 2 level with 5
        // tiles is reported as having 5 entries, expected 6.
        return problems;  // its tiles are not worth a message each
    } else if (static_cast<long long>(level.tiles.size()) != static_cast<long long>(level.width) * level.height) {
        problems.push_back(where + "tiles has " + std::to_string(level.tiles.size()) + " entries, expected " +
                           std::to_string(static_cast<long long>(level.width) * level.height));
    }
    for (std::size_t i = 0; i < level.tiles.size(); ++i) {
        const LevelTile* tile = level.tiles[i].get();
        const std::string cell = where + "tiles[" + std::to_string(i) + "]";
        // An empty entry has to be left here, because the checks below read through the pointer.
        if (tile == nullptr) {
            problems.push_back(cell + " is missing");
            continue;
        }
        if (!IsValid(tile->blockerType)) {
            problems.push_back(cell + ".blockerType is out of range");
        }
        // The concrete class decides which enumeration `type` belongs to, so each kind needs its
        // own range check.
        if (const auto* block = dynamic_cast<const BlockTile*>(tile)) {
            if (!IsValid(block->type)) {
                problems.push_back(cell + ".type is not a block type");
            }
        } else if (const auto* booster = dynamic_cast<const BoosterTile*>(tile)) {
            if (!IsValid(booster->type)) {
                problems.push_back(cell + ".type is not a booster type");
            }
        } else {
            problems.push_back(cell + " is neither a BlockTile nor a BoosterTile");
        }
    }
    if (!IsValid(level.limitType)) {
        problems.push_back(where + "limitType is out of range");
    }
    if (level.availableColors.empty()) {
        problems.push_back(where + "availableColors is empty");
    }
    for (std::size_t i = 0; i < level.availableColors.size(); ++i) {
        if (!IsValid(level.availableColors[i])) {
            problems.push_back(where + "availableColors[" + std::to_string(i) + "] is out of range");
        }
    }
    if (level.score3 <= 0) {
        problems.push_back(where + "score3 must be greater than 0");
    }
    if (!IsValid(level.collectableType)) {
        problems.push_back(where + "collectableType is out of range");
    }
    if (!IsValid(level.machineTypes)) {
        problems.push_back(where + "machineTypes is out of range");
    }
    if (!IsValid(level.awardedBoosterType)) {
        problems.push_back(where + "awardedBoosterType is out of range");
    }
    // Only the presence of each key is required; an entry set to false passes. The cast relies on
    // the booster types being numbered from 0 without gaps.
    for (int i = 0; i < kBoosterTypeCount; ++i) {
        if (level.availableBoosters.find(static_cast<BoosterType>(i)) == level.availableBoosters.end()) {
            problems.push_back(where + "availableBoosters lacks " +
                               std::string(ToString(static_cast<BoosterType>(i))));
        }
    }
    for (std::size_t i = 0; i < level.goals.size(); ++i) {
        const Goal* goal = level.goals[i].get();
        const std::string name = where + "goals[" + std::to_string(i) + "]";
        // The null test comes first, and the later branches match only when the kind fits and its
        // value is bad. A valid goal, or a ReachScoreGoal, therefore falls through without a
        // message.
        if (goal == nullptr) {
            problems.push_back(name + " is missing");
        } else if (const auto* block = dynamic_cast<const CollectBlockGoal*>(goal);
                   block && !IsValid(block->blockType)) {
            problems.push_back(name + ".blockType is out of range");
        } else if (const auto* blocker = dynamic_cast<const CollectBlockerGoal*>(goal);
                   blocker && !IsValid(blocker->blockerType)) {
            problems.push_back(name + ".blockerType is out of range");
        }
    }
    return problems;
}

}  // namespace glintfall
