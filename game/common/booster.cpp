#include "game/common/booster.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/common/board_sound.h"
#include "game/common/game_pools.h"
#include "game/common/piece_effects.h"
#include "game/rules/booster_blast.h"
#include "game/scenes/game_scene.h"

namespace glintfall {

void Booster::ShowFx(GamePools& /*gamePools*/, GameScene& /*scene*/, int /*idx*/) {}

void Bomb::SetFiring(BombComboType combo) {
    hasMatchingCombo = combo == BombComboType::Matching;
    hasNonMatchingCombo = combo == BombComboType::NonMatching;
}

void Bomb::ShowFx(GamePools& gamePools, GameScene& scene, int idx) {
    const int width = std::max(1, scene.level.width);
    const int x = idx % width;
    const int y = idx / width;
    if (hasMatchingCombo) {
        if (direction == Direction::Horizontal) {
            for (int row = y - 1; row <= y + 1; ++row) {
                ShowFx(gamePools, scene, x, row, Direction::Horizontal);
            }
        } else {
            for (int column = x - 1; column <= x + 1; ++column) {
                ShowFx(gamePools, scene, column, y, Direction::Vertical);
            }
        }
    } else if (hasNonMatchingCombo) {
        ShowFx(gamePools, scene, x, y, Direction::Horizontal);
        ShowFx(gamePools, scene, x, y, Direction::Vertical);
    } else {
        ShowFx(gamePools, scene, x, y, direction);
    }
    PlayChainSound("Bomb", chainStep);
}

void Bomb::ShowFx(GamePools& gamePools, GameScene& scene, int x, int y, Direction fxDirection) {
    if (x < 0 || y < 0 || x >= scene.level.width || y >= scene.level.height) {
        return;  // the off-board line of a combo
    }
    gf::Vec2 at = scene.CellPosition(x + y * scene.level.width);
    const gf::Vec2 centre = scene.levelLocation != nullptr ? scene.levelLocation->Position() : gf::Vec2{};
    // A line spans the whole row or column, so it is centred on the board along its length.
    if (fxDirection == Direction::Horizontal) {
        at.x = centre.x;
    } else {
        at.y = centre.y;
    }
    ObjectPool* pool = fxDirection == Direction::Horizontal ? gamePools.horizontalBombParticlesPool
                                                             : gamePools.verticalBombParticlesPool;
    if (gf::GameObject* effect = GamePools::PlayEffect(pool, at)) {
        const float cells = static_cast<float>(fxDirection == Direction::Horizontal ? scene.level.width
                                                                                     : scene.level.height);
        const float step = fxDirection == Direction::Horizontal ? scene.blockWidth + scene.horizontalSpacing
                                                                : scene.blockHeight + scene.verticalSpacing;
        SizeLineEffect(*effect, cells * step);
    }
}

Bomb::ComboType Bomb::GetCombo(GameScene& scene, int x, int y) const {
    const BoardRules* rules = scene.Rules();
    if (rules == nullptr || !rules->GetBoard().IsValidTile(x, y)) {
        return ComboType::None;
    }
    return BoosterBlast::GetBombCombo(rules->GetBoard(), rules->GetBoard().Index(x, y));
}

void Dynamite::ShowFx(GamePools& gamePools, GameScene& scene, int idx) {
    if (gf::GameObject* effect = GamePools::PlayEffect(gamePools.dynamiteParticlesPool, scene.CellPosition(idx))) {
        // Two dynamites clear 5x5 instead of 3x3.
        effect->transform().SetLocalScale(combined ? 5.0f / 3.0f : 1.0f);
    }
    PlayChainSound("Dynamite", chainStep);
}

void ColorBomb::ShowFx(GamePools& gamePools, GameScene& scene, int idx) {
    if (gf::GameObject* effect = GamePools::PlayEffect(gamePools.colorBombParticlesPool, scene.CellPosition(idx))) {
        effect->transform().SetLocalScale(combined ? 1.6f : 1.0f);
    }
    PlayChainSound("ColorBomb", chainStep);
}

}  // namespace glintfall
