#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/rules/board_enums.h"
#include "game/common/goal.h"

namespace glintfall {

// A cell of a level file. The kind decides what starts in the cell; `blockerType` Ice covers it.
class LevelTile {
public:
    LevelTile() = default;
    explicit LevelTile(BlockerType blocker) : blockerType(blocker) {}
    virtual ~LevelTile() = default;
    virtual void Reflect(gf::json::Fields& f);

    BlockerType blockerType = BlockerType::None;
};

class BlockTile : public LevelTile {
public:
    BlockTile() = default;
    explicit BlockTile(BlockType block, BlockerType blocker = BlockerType::None)
        : LevelTile(blocker), type(block) {}
    void Reflect(gf::json::Fields& f) override;

    BlockType type = BlockType::Block1;
};

class BoosterTile : public LevelTile {
public:
    BoosterTile() = default;
    explicit BoosterTile(BoosterType booster, BlockerType blocker = BlockerType::None)
        : LevelTile(blocker), type(booster) {}
    void Reflect(gf::json::Fields& f) override;

    BoosterType type = BoosterType::HorizontalBomb;
};

// A board cell by column and row.
struct TileDef {
    int x = 0;
    int y = 0;
    void Reflect(gf::json::Fields& f);
    friend bool operator==(const TileDef&, const TileDef&) = default;
};

// One level file. Cells are row-major from the top-left: index x + y * width.
class Level {
public:
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<std::shared_ptr<LevelTile>> tiles;
    LimitType limitType = LimitType::Moves;
    int limit = 0;
    int penalty = 0;
    std::vector<std::shared_ptr<Goal>> goals;
    std::vector<ColorBlockType> availableColors;
    int score1 = 0;
    int score2 = 0;
    int score3 = 0;
    bool awardBoostersWithRemainingMoves = false;
    BoosterType awardedBoosterType = BoosterType::HorizontalBomb;
    int collectableChance = 0;
    CollectableType collectableType = CollectableType::Dirt;
    MachineTypes machineTypes = MachineTypes::Metal;
    std::map<BoosterType, bool> availableBoosters;

    void Reflect(gf::json::Fields& f);

    int CellCount() const { return width * height; }
    // Sum of the amounts of every collectable goal: how many collectables the board must deliver.
    int NeededCollectables() const;
};

// What keeps a level from being played, one message per problem, naming the member. Empty when
// the level can be laid out. The reader accepts enumeration numbers, so ranges are checked too.
std::vector<std::string> ValidateLevel(const Level& level);

}  // namespace glintfall
