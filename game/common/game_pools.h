#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/rules/piece_info.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/common/level.h"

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
    // The one-off effects of the board, each from a pool of its own.
    enum class Effect { BoosterSpawn, IceFragments, HorizontalBlast, VerticalBlast, DynamiteBlast, ColorBombBlast };
    static constexpr int kEffectCount = 6;

    // Builds the pools (object "GamePools", inactive until the scene is wired).
    static GamePools& Build();

    // The source of RandomBlock's colour; the engine's default source when none is set.
    void SetRandom(RandomSource* source) { m_random = source; }

    // A piece for a level tile, taken out of its pool and active; nullptr for a tile no pool serves.
    TileEntity* GetTileEntity(const Level& level, const LevelTile& tile);
    // A piece for what the rules put in a cell (colours are already drawn there).
    TileEntity* GetTileEntity(const Level& level, const PieceInfo& piece);
    // The fragments a destroyed block leaves, taken out of a pool; nullptr for holes and non-blocks.
    gf::GameObject* GetParticles(const TileEntity& tileEntity);

    ObjectPool* GetBoosterPool(BoosterType type) const;
    ObjectPool* GetBlockPool(BlockType type) const;
    ObjectPool* IcePool() const { return m_icePool; }
    ObjectPool* EffectPool(Effect effect) const { return m_effectPools[static_cast<std::size_t>(effect)]; }
    // Every pool, pieces first.
    std::vector<ObjectPool*> AllPools() const;

    // Takes an effect from `pool`, makes it return itself when done, puts it at `position` and
    // plays it. Returns the effect object, or nullptr without a pool.
    static gf::GameObject* PlayEffect(ObjectPool* pool, gf::Vec2 position);
    // Gives a piece back to the pool it came from.
    static void Return(gf::GameObject& pooled);

    std::string TypeName() const override { return "GamePools"; }

private:
    // Colour blocks share their fragments by eights: Block1-8, Block9-16, Block17-24.
    static constexpr int kColorFamilies = 3;

    ObjectPool* FragmentPool(BlockType type) const;

    // Pieces by BlockType (RandomBlock has none: its colour is drawn first).
    std::array<ObjectPool*, kBlockTypeCount> m_blockPools{};
    std::array<ObjectPool*, kBoosterTypeCount> m_boosterPools{};
    ObjectPool* m_icePool = nullptr;
    std::array<ObjectPool*, kColorFamilies> m_colorFragmentPools{};
    ObjectPool* m_ballFragmentPool = nullptr;
    ObjectPool* m_stoneFragmentPool = nullptr;
    ObjectPool* m_collectableFragmentPool = nullptr;
    std::array<ObjectPool*, kEffectCount> m_effectPools{};
    RandomSource* m_random = nullptr;
};

}  // namespace glintfall
