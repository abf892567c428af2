// Playing the rules' records on the board: every event moves, creates or removes the piece objects
// so that tileEntities and blockers always match the rules' board, and shows it happening.

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "engine/util/log.h"
#include "game/common/block.h"
#include "game/common/board_sound.h"
#include "game/common/booster.h"
#include "game/common/game_pools.h"
#include "game/common/piece_colors.h"
#include "game/common/piece_effects.h"
#include "game/common/tile_entity.h"
#include "game/scenes/board_feedback.h"
#include "game/scenes/game_scene.h"
#include "game/ui/game_ui.h"
#include "game/ui/goal_ui.h"
#include "game/ui/goal_ui_element.h"

namespace glintfall {

namespace {

// Gives the slot itself, so callers can read or replace it. There is no range check: Play filters
// event.cell, and PlayFell tests fromCell on its own.
gf::WeakRef<TileEntity>& At(std::vector<gf::WeakRef<TileEntity>>& list, int idx) { return list[static_cast<std::size_t>(idx)]; }

// A handful of pieces fly per goal and move; more would only hide the board.
constexpr int kMaxFlights = 10;

}  // namespace

// Finds the goal on screen that a piece counts for, or null if the piece is no Block or no open
// goal wants it. The first match wins, so a second goal of the same type is served once the first
// is completed.
GoalUiElement* GameScene::GoalFor(const TileEntity& piece) const {
    const auto* block = dynamic_cast<const Block*>(&piece);
    if (block == nullptr || gameUi == nullptr || gameUi->goalUi == nullptr || gameUi->goalUi->group == nullptr) {
        return nullptr;
    }
    std::vector<GoalUiElement*> elements;
    gameUi->goalUi->group->GetComponentsInChildren(elements);
    for (GoalUiElement* element : elements) {
        if (!element->isCompleted && element->Counts(block->type)) return element;
    }
    return nullptr;
}

// The same search for a blocker, which is known by its type alone and needs no piece.
GoalUiElement* GameScene::GoalFor(BlockerType blocker) const {
    if (gameUi == nullptr || gameUi->goalUi == nullptr || gameUi->goalUi->group == nullptr) return nullptr;
    std::vector<GoalUiElement*> elements;
    gameUi->goalUi->group->GetComponentsInChildren(elements);
    for (GoalUiElement* element : elements) {
        if (!element->isCompleted && element->Counts(blocker)) return element;
    }
    return nullptr;
}

void GameScene::FlyToGoal(const TileEntity& piece, gf::Vec2 from) {
    if (feedback.Get() == nullptr || flightsThisMove >= kMaxFlights) return;
    GoalUiElement* goal = GoalFor(piece);
    const gf::SpriteRenderer* sprite = piece.Sprite();
    if (goal == nullptr || sprite == nullptr) return;
    // Flights leave 0.04 seconds apart: the first at once, the tenth after 0.36. The counter moves
    // on here, after the checks, so pieces without a goal use up none of the allowance.
    feedback->FlyToGoal(sprite->sprite(), from, *goal, 0.04f * static_cast<float>(flightsThisMove++));
}

// Plays the events strictly in their order, since each handler leaves tileEntities in the state
// the next one relies on. The flight counter and gatherCell apply to a single record and are reset
// here.
void GameScene::Play(const BoardRecord& played, Playback playback) {
    flightsThisMove = 0;
    gatherCell = -1;
    if (playback == Playback::Tap) {
        // The booster's cell is looked up in advance because the pieces that gather into it may be
        // destroyed earlier in the record. With no booster, gatherCell stays -1 and nothing
        // gathers.
        for (const BoardEvent& event : played.events) {
            if (event.kind == BoardEventKind::BoosterCreated) gatherCell = event.cell;
        }
    }
    for (const BoardEvent& event : played.events) {
        // An event outside the board is dropped here, which lets the handlers index with
        // event.cell unchecked.
        if (event.cell < 0 || event.cell >= static_cast<int>(tileEntities.size())) {
            continue;
        }
        switch (event.kind) {
            case BoardEventKind::PieceDestroyed: PlayDestroyed(event, playback); break;
            case BoardEventKind::IceBroken: PlayIceBroken(event); break;
            case BoardEventKind::BoosterCreated: PlayBoosterCreated(event, playback); break;
            case BoardEventKind::BoosterFired: PlayBoosterFired(event); break;
            case BoardEventKind::PieceFell: PlayFell(event); break;
            case BoardEventKind::PieceSpawned: PlaySpawned(event, playback); break;
            case BoardEventKind::PieceReplaced: PlayReplaced(event); break;
            case BoardEventKind::CollectableCollected: PlayCollected(event); break;
        }
    }
}

void GameScene::PlayDestroyed(const BoardEvent& event, Playback /*playback*/) {
    TileEntity* piece = PieceAt(event.cell);
    if (piece == nullptr) {
        gf::Log::Warning("GameScene: no piece to destroy in cell " + std::to_string(event.cell));
        return;
    }
    // Position and sprite are used before DestroyTileEntity, which hands the object back to the
    // pool.
    const gf::Vec2 at = piece->transform().Position();
    if (feedback.Get() != nullptr && gatherCell >= 0 && event.cell != gatherCell && event.cause == DestroyCause::Group) {
        if (const gf::SpriteRenderer* sprite = piece->Sprite()) {
            // The raised sorting order draws the flying copy above the pieces it crosses.
            feedback->GatherInto(sprite->sprite(), at, CellPosition(gatherCell), sprite->sortingOrder + 20);
        }
    }
    FlyToGoal(*piece, at);
    // Pieces caught in a blast leave quietly; the booster's own sound covers them.
    DestroyTileEntity(*piece, event.cell, event.cause != DestroyCause::Blast);
}

// Ends a piece with particles, sound and its return to the pool; the reference must not be used
// afterwards. Balls and stones make their sound even when playSound is false, which silences the
// ordinary blocks.
void GameScene::DestroyTileEntity(TileEntity& tileEntity, int tileIndex, bool playSound) {
    const gf::Vec2 at = tileEntity.transform().Position();
    if (gamePools != nullptr) {
        if (gf::GameObject* particles = gamePools->GetParticles(tileEntity)) {
            particles->transform().SetPosition(at);
            TintParticles(*particles, PieceColor(tileEntity.Info().blockType));
            PlayAllParticles(*particles);
        }
    }
    if (const auto* block = dynamic_cast<const Block*>(&tileEntity)) {
        if (block->type == BlockType::Ball) {
            PlayBoardSound("Ball");
        } else if (block->type == BlockType::Stone) {
            PlayBoardSound("Stone");
        } else if (playSound) {
            PlayBoardSound("CubePress");
        }
    }
    tileEntity.Explode();
    // The slot is emptied only if it still holds this very piece. An index outside the board, or a
    // cell that another piece has taken over, is left alone.
    if (tileIndex >= 0 && tileIndex < static_cast<int>(tileEntities.size()) && At(tileEntities, tileIndex) == &tileEntity) {
        At(tileEntities, tileIndex) = nullptr;
    }
    std::erase(suggestedMatchBlocks, &tileEntity);
    GamePools::Return(tileEntity.gameObject());
}

void GameScene::PlayIceBroken(const BoardEvent& event) {
    const TileEntity* piece = PieceAt(event.cell);
    // If the piece on the ice has already been destroyed in this record, its slot is empty and the
    // cell's own position is used.
    DestroyIce(piece != nullptr ? piece->transform().Position() : CellPosition(event.cell), event.cell);
}

// The index must lie on the board. A missing ice object is tolerated: the fragments and the sound
// still play, but nothing flies to the goal.
void GameScene::DestroyIce(gf::Vec2 at, int idx) {
    gf::WeakRef<gf::GameObject>& slot = blockers[static_cast<std::size_t>(idx)];
    gf::GameObject* ice = slot.Get();
    if (ice != nullptr && feedback.Get() != nullptr) {
        const auto* sprite = ice->GetComponent<gf::SpriteRenderer>();
        // Ice shares the flight counter with the pieces, so one record sends off at most 10 of
        // both together.
        if (GoalUiElement* goal = GoalFor(BlockerType::Ice); goal != nullptr && sprite != nullptr && flightsThisMove < 10) {
            feedback->FlyToGoal(sprite->sprite(), at, *goal, 0.04f * static_cast<float>(flightsThisMove++));
        }
    }
    if (ice != nullptr) {
        GamePools::Return(*ice);
    }
    slot.Reset();
    if (gamePools != nullptr) {
        GamePools::PlayEffect(gamePools->EffectPool(GamePools::Effect::IceFragments), at);
    }
    PlayBoardSound("IceBreak");
}

// Overwrites the slot without returning its former piece, so the caller has to clear the cell
// first.
void GameScene::PlaceInCell(TileEntity& piece, int idx) {
    At(tileEntities, idx) = &piece;
    piece.transform().SetPosition(CellPosition(idx));
    if (gf::SpriteRenderer* sprite = piece.Sprite()) {
        // Lower cells are drawn behind higher ones. On a board 7 wide and 9 high, cell 15 lies in
        // row 2 and gets order 7. The max keeps a width of 0 from dividing by zero.
        sprite->sortingOrder = level.height - idx / std::max(1, level.width);
    }
}

void GameScene::PlayBoosterCreated(const BoardEvent& event, Playback playback) {
    // Whatever still stands in the cell leaves without effects, as the booster takes its place.
    if (TileEntity* old = PieceAt(event.cell)) {
        At(tileEntities, event.cell) = nullptr;
        GamePools::Return(old->gameObject());
    }
    TileEntity* booster = NewPiece(event.piece);
    if (booster == nullptr) {
        gf::Log::Error("GameScene: no pool for the booster " + std::string(ToString(event.piece.boosterType)));
        return;
    }
    // A booster earned by a group appears in the tapped cell; placed and awarded ones are spawned.
    if (playback != Playback::Tap) {
        CreateBlock(booster);
    }
    PlaceInCell(*booster, event.cell);
    // It pops in rather than appearing; one made by a group forms once its pieces have gathered.
    if (playback == Playback::Tap && feedback.Get() != nullptr) {
        // Scale 0 hides the booster during the delay, while the pieces gather. It is fully grown
        // after 0.22 + 0.32 = 0.54 seconds.
        booster->transform().SetLocalScale(0.0f);
        gf::DoScale(booster->transform(), 1.0f, 0.32f).SetDelay(0.22f).SetEase(gf::Ease::OutBack).SetLink(booster);
    } else {
        booster->transform().SetLocalScale(0.2f);
        gf::DoScale(booster->transform(), 1.0f, 0.35f).SetEase(gf::Ease::OutBack);
    }
    if (gamePools != nullptr) {
        GamePools::PlayEffect(gamePools->EffectPool(GamePools::Effect::BoosterSpawn), CellPosition(event.cell));
    }
    if (playback == Playback::Tap) {
        PlayBoardSound("BoosterCreate");
    }
}

void GameScene::PlayBoosterFired(const BoardEvent& event) {
    // The booster must still be in its cell, so this event has to come before the one that
    // destroys it. An empty cell or a piece of another kind gives null and is skipped.
    auto* booster = dynamic_cast<Booster*>(PieceAt(event.cell));
    if (booster == nullptr || gamePools == nullptr) {
        return;
    }
    // Combo and chain step are set before ShowFx, so they are in place when the effect starts.
    booster->SetFiring(event.combo);
    booster->chainStep = std::max(0, event.chain);
    booster->ShowFx(*gamePools, *this, event.cell);
}

// Moves the piece on screen only; the callers update tileEntities. blockFallSpeed is passed as the
// tween's duration, so a long fall takes as long as a short one and the pieces of a pass land
// together.
void GameScene::FallTo(TileEntity& piece, int idx) {
    // An older move still running would pull the piece towards its former cell.
    piece.moveTween.Kill();
    gf::WeakRef<TileEntity> ref(&piece);
    piece.moveTween = gf::DoMove(piece.transform(), CellPosition(idx), blockFallSpeed)
                          .SetEase(gf::Ease::InQuad)
                          .OnComplete([ref] {
                              TileEntity* landed = ref.Get();
                              // The piece may be gone by the time it lands, or back in the pool
                              // and inactive, so both are tested before the trigger is set.
                              if (landed != nullptr && landed->gameObject().ActiveInHierarchy() &&
                                  landed->HasAnimator()) {
                                  landed->SetTrigger("Falling");
                              }
                          });
    if (gf::SpriteRenderer* sprite = piece.Sprite()) {
        sprite->sortingOrder = level.height - idx / std::max(1, level.width);
    }
}

void GameScene::PlayFell(const BoardEvent& event) {
    if (event.fromCell < 0 || event.fromCell >= static_cast<int>(tileEntities.size())) {
        return;
    }
    TileEntity* piece = PieceAt(event.fromCell);
    // The old slot is emptied even if it held no piece. The target slot is simply overwritten, so
    // its former piece must have left through an earlier event.
    At(tileEntities, event.fromCell) = nullptr;
    if (piece == nullptr) {
        gf::Log::Warning("GameScene: no piece falls from cell " + std::to_string(event.fromCell));
        return;
    }
    At(tileEntities, event.cell) = piece;
    FallTo(*piece, event.cell);
}

void GameScene::PlaySpawned(const BoardEvent& event, Playback playback) {
    TileEntity* piece = CreateBlock(NewPiece(event.piece));
    if (piece == nullptr) {
        gf::Log::Error("GameScene: no pool for a new " + std::string(ToString(event.piece.blockType)));
        return;
    }
    // A regenerated board does not fall: each piece grows in its own cell, where PlayReplaced has
    // removed the old one.
    if (playback == Playback::Regenerate) {
        PlaceInCell(*piece, event.cell);
        piece->transform().SetLocalScale(0.0f);
        gf::DoScale(piece->transform(), 1.0f, 0.3f).SetEase(gf::Ease::OutBack);
        return;
    }
    // New pieces start stacked above the column's top cell, in the order of the cells they fill.
    const int column = event.cell % std::max(1, level.width);
    const gf::Vec2 top = CellPosition(column);
    piece->transform().SetPosition(
        {top.x, top.y + static_cast<float>(event.rowsAbove) * (blockHeight + verticalSpacing)});
    At(tileEntities, event.cell) = piece;
    FallTo(*piece, event.cell);
    // Pieces come into sight as they reach the board rather than hanging above it.
    if (gf::SpriteRenderer* sprite = piece->Sprite()) {
        sprite->color.a = 0.0f;
        // The fade takes 0.6 of the fall's duration, so the piece is fully visible before it
        // lands.
        gf::DoFade(*sprite, 1.0f, blockFallSpeed * 0.6f).SetLink(piece).SetEase(gf::Ease::InQuad);
    }
}

// Removes a piece without explosion, particles or sound. It leaves the hint list too, before the
// pool can hand it out again.
void GameScene::PlayReplaced(const BoardEvent& event) {
    TileEntity* piece = PieceAt(event.cell);
    if (piece == nullptr) {
        return;
    }
    At(tileEntities, event.cell) = nullptr;
    std::erase(suggestedMatchBlocks, piece);
    GamePools::Return(piece->gameObject());
}

void GameScene::PlayCollected(const BoardEvent& event) {
    TileEntity* piece = PieceAt(event.cell);
    if (piece == nullptr) {
        return;
    }
    // The position is kept for the flight, the score text and the particles, all of which start
    // where the piece stood.
    const gf::Vec2 at = piece->transform().Position();
    FlyToGoal(*piece, at);
    ShowScoreText(event.score, at);
    if (gamePools != nullptr) {
        if (gf::GameObject* particles = gamePools->GetParticles(*piece)) {
            particles->transform().SetPosition(at);
            PlayAllParticles(*particles);
        }
    }
    PlayBoardSound("Collectable");
    piece->Explode();
    // The slot is cleared before the piece returns to the pool, so tileEntities does not point at
    // a pooled object.
    At(tileEntities, event.cell) = nullptr;
    GamePools::Return(piece->gameObject());
}

}  // namespace glintfall
