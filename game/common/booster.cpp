/*
 * Shows a booster's blast as effects taken from the pools, plus a sound pitched by its step in the
 * chain; the board itself is only read. How the booster fired is stored on the piece beforehand by
 * SetFiring and SetChainStep, so both have to run before ShowFx. A bomb turns its combo into
 * separate line effects, while the dynamite and the colour bomb play a single effect and enlarge
 * it when combined.
 */
#include "game/common/booster.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/common/board_sound.h"
#include "game/common/game_pools.h"
#include "game/common/piece_effects.h"
#include "game/rules/booster_blast.h"
#include "game/common/board_view.h"
#include "game/rules/board_rules.h"

namespace glintfall {

void Booster::ShowFx(GamePools& /*gamePools*/, const IBoardView& /*board*/, int /*idx*/) {}

// Both flags are overwritten on every call, so passing None clears what an earlier firing left
// behind.
void Bomb::SetFiring(BombComboType combo) {
    hasMatchingCombo = combo == BombComboType::Matching;
    hasNonMatchingCombo = combo == BombComboType::NonMatching;
}

void Bomb::ShowFx(GamePools& gamePools, const IBoardView& board, int idx) {
    // At least 1, so a board that reports no width cannot cause a division by zero below.
    const int width = std::max(1, board.BoardWidth());
    const int x = idx % width;
    const int y = idx / width;
    if (hasMatchingCombo) {
        if (direction == Direction::Horizontal) {
            // Three parallel rows: on a board 9 wide, idx 20 is x 2, y 2, so rows 1, 2 and 3 light
            // up. At y 0, row -1 is dropped by the bounds check of the other overload.
            for (int row = y - 1; row <= y + 1; ++row) {
                ShowFx(gamePools, board, x, row, Direction::Horizontal);
            }
        } else {
            for (int column = x - 1; column <= x + 1; ++column) {
                ShowFx(gamePools, board, column, y, Direction::Vertical);
            }
        }
    } else if (hasNonMatchingCombo) {
        ShowFx(gamePools, board, x, y, Direction::Horizontal);
        ShowFx(gamePools, board, x, y, Direction::Vertical);
    } else {
        ShowFx(gamePools, board, x, y, direction);
    }
    // Played here and not per line, so a combo of three lines is still heard as one blast.
    PlayChainSound("Bomb", chainStep);
}

void Bomb::ShowFx(GamePools& gamePools, const IBoardView& board, int x, int y, Direction fxDirection) {
    if (x < 0 || y < 0 || x >= board.BoardWidth() || y >= board.BoardHeight()) {
        return;  // the off-board line of a combo
    }
    gf::Vec2 at = board.CellPosition(x + y * board.BoardWidth());
    const gf::Vec2 centre = board.BoardCentre();
    // A line spans the whole row or column, so it is centred on the board along its length.
    if (fxDirection == Direction::Horizontal) {
        at.x = centre.x;
    } else {
        at.y = centre.y;
    }
    ObjectPool* pool = fxDirection == Direction::Horizontal ? gamePools.EffectPool(GamePools::Effect::HorizontalBlast)
                                                             : gamePools.EffectPool(GamePools::Effect::VerticalBlast);
    if (gf::GameObject* effect = GamePools::PlayEffect(pool, at)) {
        const bool horizontal = fxDirection == Direction::Horizontal;
        const float cells = static_cast<float>(horizontal ? board.BoardWidth() : board.BoardHeight());
        const float step = horizontal ? board.CellStep().x : board.CellStep().y;
        SizeLineEffect(*effect, cells * step);
    }
}

Bomb::ComboType Bomb::GetCombo(const IBoardView& board, int x, int y) const {
    const BoardRules* rules = board.Rules();
    // The cell is checked before Index is taken from it, and a board without rules counts as
    // having no combo.
    if (rules == nullptr || !rules->GetBoard().IsValidTile(x, y)) {
        return ComboType::None;
    }
    return BoosterBlast::GetBombCombo(rules->GetBoard(), rules->GetBoard().Index(x, y));
}

void Dynamite::ShowFx(GamePools& gamePools, const IBoardView& board, int idx) {
    if (gf::GameObject* effect = GamePools::PlayEffect(gamePools.EffectPool(GamePools::Effect::DynamiteBlast), board.CellPosition(idx))) {
        // Two dynamites clear 5x5 instead of 3x3.
        effect->transform().SetLocalScale(combined ? 5.0f / 3.0f : 1.0f);
    }
    // Outside the condition, so the blast is heard even when no pool supplied an effect.
    PlayChainSound("Dynamite", chainStep);
}

void ColorBomb::ShowFx(GamePools& gamePools, const IBoardView& board, int idx) {
    if (gf::GameObject* effect = GamePools::PlayEffect(gamePools.EffectPool(GamePools::Effect::ColorBombBlast), board.CellPosition(idx))) {
        effect->transform().SetLocalScale(combined ? 1.6f : 1.0f);
    }
    PlayChainSound("ColorBomb", chainStep);
}

}  // namespace glintfall
