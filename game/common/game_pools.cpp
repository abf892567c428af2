/*
 * Builds the board's object pools and hands out pieces, fragments and effects from them. Build
 * fills arrays indexed by the enum values, and the getters read those same arrays, so the enum
 * numbering and the array sizes have to agree. A level tile is first reduced to a PieceInfo, with
 * random colours drawn on the way, and then served like a piece the rules created. A missing pool
 * shows up as nullptr, which callers have to expect. Return sends an object back through the
 * marker that names its pool.
 */
#include "game/common/game_pools.h"

#include "core/auto_kill_pooled.h"
#include "core/object_pool.h"
#include "core/pooled_object.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/util/random.h"
#include "game/common/collectable_sprites.h"
#include "game/common/piece_effects.h"
#include "game/common/piece_templates.h"
#include "game/common/tile_entity.h"
#include "game/rules/random_source.h"

namespace glintfall {

namespace {

ObjectPool* MakePool(gf::GameObject& parent, gf::Prefab prefab, int initialSize = 0) {
    // The name is read before the prefab is moved into the pool; after the move it could no longer
    // be relied on.
    gf::GameObject& object = parent.CreateChild(prefab.name + "Pool");
    auto& pool = object.AddComponent<ObjectPool>();
    pool.template_ = std::move(prefab);
    pool.initialSize = initialSize;
    return &pool;
}

// Yields nullptr both without a pool and when the pooled object carries no TileEntity.
TileEntity* TakeFrom(ObjectPool* pool) {
    if (pool == nullptr) {
        return nullptr;
    }
    gf::GameObject& object = pool->GetObject();
    TileEntity* piece = object.GetComponent<TileEntity>();
    if (piece == nullptr) {
        // A template without a piece component cannot stand on the board.
        pool->ReturnObject(object);
    }
    return piece;
}

}  // namespace

GamePools& GamePools::Build() {
    gf::GameObject& object = gf::TheWorld().CreateObject("GamePools");
    // Switched off before any pool is added. Build returns it still inactive, so whoever wires the
    // scene has to activate it.
    object.SetActive(false);
    auto& pools = object.AddComponent<GamePools>();
    for (int n = 0; n < kColorCount; ++n) {
        pools.m_blockPools[static_cast<std::size_t>(n)] = MakePool(object, BlockTemplate(static_cast<BlockType>(n)));
    }
    // These kinds are listed by hand: a further non-colour BlockType has no pool until it is added
    // here, and GetTileEntity gives nullptr for it.
    for (BlockType type : {BlockType::Empty, BlockType::Ball, BlockType::Stone, BlockType::Collectable}) {
        pools.m_blockPools[static_cast<std::size_t>(type)] = MakePool(object, BlockTemplate(type));
    }
    for (int n = 0; n < kBoosterTypeCount; ++n) {
        pools.m_boosterPools[static_cast<std::size_t>(n)] =
            MakePool(object, BoosterTemplate(static_cast<BoosterType>(n)));
    }
    pools.m_icePool = MakePool(object, IceTemplate());
    // Fragments are the effects the board shows most; a few are made up front.
    for (ObjectPool*& pool : pools.m_colorFragmentPools) {
        pool = MakePool(object, FragmentParticlesTemplate(FragmentKind::Block), 4);
    }
    pools.m_ballFragmentPool = MakePool(object, FragmentParticlesTemplate(FragmentKind::Ball));
    pools.m_stoneFragmentPool = MakePool(object, FragmentParticlesTemplate(FragmentKind::Stone));
    pools.m_collectableFragmentPool = MakePool(object, FragmentParticlesTemplate(FragmentKind::Collectable));
    // Returns a reference to the slot, so each assignment below writes straight into the array.
    auto effect = [&pools](Effect kind) -> ObjectPool*& { return pools.m_effectPools[static_cast<std::size_t>(kind)]; };
    effect(Effect::BoosterSpawn) = MakePool(object, BoosterSpawnParticlesTemplate());
    effect(Effect::HorizontalBlast) = MakePool(object, LineBlastTemplate(BombDirection::Horizontal));
    effect(Effect::VerticalBlast) = MakePool(object, LineBlastTemplate(BombDirection::Vertical));
    effect(Effect::DynamiteBlast) = MakePool(object, DynamiteBlastTemplate());
    effect(Effect::ColorBombBlast) = MakePool(object, ColorBombBlastTemplate());
    effect(Effect::IceFragments) = MakePool(object, FragmentParticlesTemplate(FragmentKind::Ice));
    return pools;
}

ObjectPool* GamePools::GetBlockPool(BlockType type) const {
    // A negative value turns into a huge unsigned one, so the single comparison rejects both ends.
    const auto n = static_cast<std::size_t>(type);
    return n < m_blockPools.size() ? m_blockPools[n] : nullptr;
}

ObjectPool* GamePools::GetBoosterPool(BoosterType type) const {
    const auto n = static_cast<std::size_t>(type);
    return n < m_boosterPools.size() ? m_boosterPools[n] : nullptr;
}

ObjectPool* GamePools::FragmentPool(BlockType type) const {
    if (IsColorType(type)) {
        // Whole-number division picks the family: types 0 to 7 give 0, 8 to 15 give 1, 16 to 23
        // give 2. More than 24 colours would need a larger kColorFamilies.
        return m_colorFragmentPools[static_cast<std::size_t>(type) / 8];
    }
    switch (type) {
        // A colour not drawn yet breaks like the middle eight.
        case BlockType::RandomBlock: return m_colorFragmentPools[1];
        case BlockType::Ball: return m_ballFragmentPool;
        case BlockType::Stone: return m_stoneFragmentPool;
        case BlockType::Collectable: return m_collectableFragmentPool;
        default: return nullptr;
    }
}

TileEntity* GamePools::GetTileEntity(const Level& level, const LevelTile& tile) {
    if (const auto* block = dynamic_cast<const BlockTile*>(&tile)) {
        BlockType type = block->type;
        if (type == BlockType::RandomBlock) {
            // Without colours there is nothing to draw from, so the tile yields no piece.
            if (level.availableColors.empty()) {
                return nullptr;
            }
            const int count = static_cast<int>(level.availableColors.size());
            // The pick is used directly as an index, so count itself must stay out of the range: 4
            // colours need a pick from 0 to 3.
            const int pick = m_random != nullptr ? m_random->Range(0, count) : gf::Random::Default().Range(0, count);
            type = ToBlockType(level.availableColors[static_cast<std::size_t>(pick)]);
        }
        return GetTileEntity(level, PieceInfo::Block(type));
    }
    if (const auto* booster = dynamic_cast<const BoosterTile*>(&tile)) {
        return GetTileEntity(level, PieceInfo::Booster(booster->type));
    }
    return nullptr;
}

TileEntity* GamePools::GetTileEntity(const Level& level, const PieceInfo& piece) {
    if (piece.IsBooster()) {
        return TakeFrom(GetBoosterPool(piece.boosterType));
    }
    if (!piece.IsBlock()) {
        return nullptr;
    }
    TileEntity* entity = TakeFrom(GetBlockPool(piece.blockType));
    // All collectable types share one pool, so the picture is set on every take; a reused object
    // could still show another one.
    if (entity != nullptr && piece.blockType == BlockType::Collectable) {
        if (auto* sprites = entity->gameObject().GetComponent<CollectableSprites>()) {
            sprites->SetSprite(static_cast<int>(level.collectableType));
        }
    }
    return entity;
}

// Only takes the object out; unlike PlayEffect, it leaves placing and playing to the caller.
gf::GameObject* GamePools::GetParticles(const TileEntity& tileEntity) {
    const PieceInfo info = tileEntity.Info();
    ObjectPool* pool = info.IsBlock() ? FragmentPool(info.blockType) : nullptr;
    return pool != nullptr ? &pool->GetObject() : nullptr;
}

std::vector<ObjectPool*> GamePools::AllPools() const {
    std::vector<ObjectPool*> pools(m_blockPools.begin(), m_blockPools.end());
    pools.insert(pools.end(), m_boosterPools.begin(), m_boosterPools.end());
    pools.push_back(m_icePool);
    pools.insert(pools.end(), m_colorFragmentPools.begin(), m_colorFragmentPools.end());
    for (ObjectPool* pool : {m_ballFragmentPool, m_stoneFragmentPool, m_collectableFragmentPool}) {
        pools.push_back(pool);
    }
    pools.insert(pools.end(), m_effectPools.begin(), m_effectPools.end());
    // Drops empty slots, such as the one RandomBlock leaves in the block array, so callers can use
    // each entry without a null check.
    std::erase(pools, nullptr);
    return pools;
}

gf::GameObject* GamePools::PlayEffect(ObjectPool* pool, gf::Vec2 position) {
    if (pool == nullptr) {
        return nullptr;
    }
    gf::GameObject& effect = pool->GetObject();
    // The component stays on the object when it goes back to the pool, so it is added only once;
    // otherwise every reuse would stack another.
    if (effect.GetComponent<AutoKillPooled>() == nullptr) {
        effect.AddComponent<AutoKillPooled>();
    }
    // Placed before playing, so that particles do not start at the spot of the previous use.
    effect.transform().SetPosition(position);
    PlayAllParticles(effect);
    return &effect;
}

void GamePools::Return(gf::GameObject& pooled) {
    PooledObject* marker = pooled.GetComponent<PooledObject>();
    if (ObjectPool* pool = marker != nullptr ? marker->pool.Get() : nullptr) {
        pool->ReturnObject(pooled);
    } else {
        // An object without a marker, or whose pool is gone, is hidden but not destroyed.
        pooled.SetActive(false);
    }
}

}  // namespace glintfall
