#include "game/common/game_pools.h"

#include "core/auto_kill_pooled.h"
#include "core/object_pool.h"
#include "core/pooled_object.h"
#include "engine/core/game_object.h"
#include "engine/util/random.h"
#include "game/common/collectable_sprites.h"
#include "game/common/piece_effects.h"
#include "game/common/tile_entity.h"
#include "game/rules/random_source.h"

namespace glintfall {

void GamePools::Awake() { FillBlockPools(); }

void GamePools::FillBlockPools() {
    blockPools = {block1Pool,  block2Pool,  block3Pool,  block4Pool,  block5Pool,  block6Pool,
                  block7Pool,  block8Pool,  block9Pool,  block10Pool, block11Pool, block12Pool,
                  block13Pool, block14Pool, block15Pool, block16Pool, block17Pool, block18Pool,
                  block19Pool, block20Pool, block21Pool, block22Pool, block23Pool, block24Pool};
}

ObjectPool* GamePools::GetBlockPool(BlockType type) const {
    if (IsColorType(type)) {
        const auto n = static_cast<std::size_t>(type);
        return n < blockPools.size() ? blockPools[n] : nullptr;
    }
    switch (type) {
        case BlockType::Empty: return emptyTilePool;
        case BlockType::Ball: return ballPool;
        case BlockType::Stone: return stonePool;
        case BlockType::Collectable: return collectablePool;
        default: return nullptr;
    }
}

ObjectPool* GamePools::GetBoosterPool(BoosterType type) const {
    switch (type) {
        case BoosterType::HorizontalBomb: return horizontalBombPool;
        case BoosterType::VerticalBomb: return verticalBombPool;
        case BoosterType::Dynamite: return dynamitePool;
        case BoosterType::ColorBomb: return colorBombPool;
    }
    return nullptr;
}

namespace {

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

TileEntity* GamePools::GetTileEntity(const Level& level, const LevelTile& tile) {
    if (const auto* block = dynamic_cast<const BlockTile*>(&tile)) {
        BlockType type = block->type;
        if (type == BlockType::RandomBlock) {
            if (level.availableColors.empty()) {
                return nullptr;
            }
            const int count = static_cast<int>(level.availableColors.size());
            const int pick = random != nullptr ? random->Range(0, count) : gf::Random::Default().Range(0, count);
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
    if (entity != nullptr && piece.blockType == BlockType::Collectable) {
        if (auto* sprites = entity->gameObject().GetComponent<CollectableSprites>()) {
            sprites->SetSprite(static_cast<int>(level.collectableType));
        }
    }
    return entity;
}

gf::GameObject* GamePools::GetParticles(const TileEntity& tileEntity) {
    const PieceInfo info = tileEntity.Info();
    if (!info.IsBlock()) {
        return nullptr;
    }
    ObjectPool* pool = nullptr;
    const auto type = info.blockType;
    if (type >= BlockType::Block1 && type <= BlockType::Block8) {
        pool = block2ParticlesPool;
    } else if ((type >= BlockType::Block9 && type <= BlockType::Block16) || type == BlockType::RandomBlock) {
        pool = block1ParticlesPool;
    } else if (type >= BlockType::Block17 && type <= BlockType::Block24) {
        pool = block3ParticlesPool;
    } else if (type == BlockType::Ball) {
        pool = ballParticlesPool;
    } else if (type == BlockType::Stone) {
        pool = stoneParticlesPool;
    } else if (type == BlockType::Collectable) {
        pool = collectableParticlesPool;
    }
    return pool != nullptr ? &pool->GetObject() : nullptr;
}

std::vector<ObjectPool*> GamePools::AllPools() const {
    std::vector<ObjectPool*> pools = blockPools;
    for (ObjectPool* pool : {emptyTilePool, ballPool, stonePool, collectablePool, horizontalBombPool, verticalBombPool,
                             dynamitePool, colorBombPool, icePool, block1ParticlesPool, block2ParticlesPool,
                             block3ParticlesPool, ballParticlesPool, stoneParticlesPool, collectableParticlesPool,
                             boosterSpawnParticlesPool, horizontalBombParticlesPool, verticalBombParticlesPool,
                             dynamiteParticlesPool, colorBombParticlesPool, iceParticlesPool}) {
        pools.push_back(pool);
    }
    std::erase(pools, nullptr);
    return pools;
}

gf::GameObject* GamePools::PlayEffect(ObjectPool* pool, gf::Vec2 position) {
    if (pool == nullptr) {
        return nullptr;
    }
    gf::GameObject& effect = pool->GetObject();
    if (effect.GetComponent<AutoKillPooled>() == nullptr) {
        effect.AddComponent<AutoKillPooled>();
    }
    effect.transform().SetPosition(position);
    PlayAllParticles(effect);
    return &effect;
}

void GamePools::Return(gf::GameObject& pooled) {
    PooledObject* marker = pooled.GetComponent<PooledObject>();
    if (ObjectPool* pool = marker != nullptr ? marker->pool.Get() : nullptr) {
        pool->ReturnObject(pooled);
    } else {
        pooled.SetActive(false);
    }
}

}  // namespace glintfall
