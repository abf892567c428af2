#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/common/level.h"
#include "core/rules/piece_info.h"

namespace gf {
class GameObject;
}

namespace glintfall {

class ObjectPool;
class RandomSource;
class TileEntity;

// One pool per piece and particle template of the board, all set up with the scene. Turns a tile
// description, or what the rules put in a cell, into a live piece.
class GamePools : public gf::Component {
public:
    ObjectPool* block1Pool = nullptr;
    ObjectPool* block2Pool = nullptr;
    ObjectPool* block3Pool = nullptr;
    ObjectPool* block4Pool = nullptr;
    ObjectPool* block5Pool = nullptr;
    ObjectPool* block6Pool = nullptr;
    ObjectPool* block7Pool = nullptr;
    ObjectPool* block8Pool = nullptr;
    ObjectPool* block9Pool = nullptr;
    ObjectPool* block10Pool = nullptr;
    ObjectPool* block11Pool = nullptr;
    ObjectPool* block12Pool = nullptr;
    ObjectPool* block13Pool = nullptr;
    ObjectPool* block14Pool = nullptr;
    ObjectPool* block15Pool = nullptr;
    ObjectPool* block16Pool = nullptr;
    ObjectPool* block17Pool = nullptr;
    ObjectPool* block18Pool = nullptr;
    ObjectPool* block19Pool = nullptr;
    ObjectPool* block20Pool = nullptr;
    ObjectPool* block21Pool = nullptr;
    ObjectPool* block22Pool = nullptr;
    ObjectPool* block23Pool = nullptr;
    ObjectPool* block24Pool = nullptr;
    ObjectPool* emptyTilePool = nullptr;
    ObjectPool* ballPool = nullptr;
    ObjectPool* stonePool = nullptr;
    ObjectPool* collectablePool = nullptr;
    ObjectPool* horizontalBombPool = nullptr;
    ObjectPool* verticalBombPool = nullptr;
    ObjectPool* dynamitePool = nullptr;
    ObjectPool* colorBombPool = nullptr;
    ObjectPool* icePool = nullptr;

    ObjectPool* block1ParticlesPool = nullptr;  // Block9..Block16
    ObjectPool* block2ParticlesPool = nullptr;  // Block1..Block8
    ObjectPool* block3ParticlesPool = nullptr;  // Block17..Block24
    ObjectPool* ballParticlesPool = nullptr;
    ObjectPool* stoneParticlesPool = nullptr;
    ObjectPool* collectableParticlesPool = nullptr;
    ObjectPool* boosterSpawnParticlesPool = nullptr;
    ObjectPool* horizontalBombParticlesPool = nullptr;
    ObjectPool* verticalBombParticlesPool = nullptr;
    ObjectPool* dynamiteParticlesPool = nullptr;
    ObjectPool* colorBombParticlesPool = nullptr;
    ObjectPool* iceParticlesPool = nullptr;

    // block1Pool .. block24Pool: blockPools[n] serves BlockType n.
    std::vector<ObjectPool*> blockPools;

    // The source of RandomBlock's colour; the engine's default source when none is set.
    RandomSource* random = nullptr;

    // A piece for a level tile, taken out of its pool and active; nullptr for a tile no pool serves.
    TileEntity* GetTileEntity(const Level& level, const LevelTile& tile);
    // A piece for what the rules put in a cell (colours are already drawn there).
    TileEntity* GetTileEntity(const Level& level, const PieceInfo& piece);
    // The fragments a destroyed block leaves, taken out of a pool; nullptr for holes and non-blocks.
    gf::GameObject* GetParticles(const TileEntity& tileEntity);

    ObjectPool* GetBoosterPool(BoosterType type) const;
    ObjectPool* GetBlockPool(BlockType type) const;
    // Every pool, pieces first.
    std::vector<ObjectPool*> AllPools() const;

    // Takes an effect from `pool`, makes it return itself when done, puts it at `position` and
    // plays it. Returns the effect object, or nullptr without a pool.
    static gf::GameObject* PlayEffect(ObjectPool* pool, gf::Vec2 position);
    // Gives a piece back to the pool it came from.
    static void Return(gf::GameObject& pooled);

    std::string TypeName() const override { return "GamePools"; }

protected:
    void Awake() override;

private:
    void FillBlockPools();
};

}  // namespace glintfall
