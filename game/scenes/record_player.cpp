/*
 * Turns a record from the rules into changes on the board's piece objects, with the particles,
 * sounds, tweens and goal flights that go with them. `Play` walks the events in recorded order and
 * hands each to a handler, which updates the slot of the cell and returns removed objects to their
 * pools. The flight counter and the gather cell are shared by the handlers and start afresh with
 * each `Play`. `PlayBlast` wraps `Play` with the score, an impact or shake, and praise.
 */
#include "game/scenes/record_player.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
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
#include "game/rules/board_record.h"
#include "game/rules/callout_rules.h"
#include "game/scenes/board_feedback.h"
#include "game/scenes/board_hints.h"
#include "game/scenes/board_hud.h"
#include "game/scenes/board_pieces.h"
#include "game/scenes/game_scene.h"
#include "game/ui/game_ui.h"
#include "game/ui/goal_ui.h"
#include "game/ui/goal_ui_element.h"

namespace glintfall {

namespace {

// A handful of pieces fly per goal and move; more would only hide the board.
constexpr int kMaxFlights = 10;

}  // namespace

// Searches the elements under the goal group and returns the first unfinished one that counts this
// block type. A piece that is not a `Block` gives null, as does a screen whose goal UI is not set
// up, so callers must check.
GoalUiElement* RecordPlayer::GoalFor(const TileEntity& piece) const {
    const auto* block = dynamic_cast<const Block*>(&piece);
    GameUi* ui = m_scene.gameUi();
    if (block == nullptr || ui == nullptr || ui->goalUi == nullptr || ui->goalUi->group == nullptr) {
        return nullptr;
    }
    std::vector<GoalUiElement*> elements;
    ui->goalUi->group->GetComponentsInChildren(elements);
    for (GoalUiElement* element : elements) {
        if (!element->isCompleted && element->Counts(block->type)) return element;
    }
    return nullptr;
}

// The same search for a blocker, which has no `TileEntity` to ask for its type; `DestroyIce` uses
// it for ice.
GoalUiElement* RecordPlayer::GoalFor(BlockerType blocker) const {
    GameUi* ui = m_scene.gameUi();
    if (ui == nullptr || ui->goalUi == nullptr || ui->goalUi->group == nullptr) return nullptr;
    std::vector<GoalUiElement*> elements;
    ui->goalUi->group->GetComponentsInChildren(elements);
    for (GoalUiElement* element : elements) {
        if (!element->isCompleted && element->Counts(blocker)) return element;
    }
    return nullptr;
}

// Starts one flight if the move's budget, a matching goal and a sprite allow it. The counter rises
// only when a flight really starts, so skipped pieces leave no gap in the delays: the first flight
// leaves at 0 s, the fourth at 0.12 s and the tenth and last at 0.36 s.
void RecordPlayer::FlyToGoal(const TileEntity& piece, gf::Vec2 from) {
    if (m_scene.feedback() == nullptr || m_flightsThisMove >= kMaxFlights) return;
    GoalUiElement* goal = GoalFor(piece);
    const gf::SpriteRenderer* sprite = piece.Sprite();
    if (goal == nullptr || sprite == nullptr) return;
    m_scene.feedback()->FlyToGoal(sprite->sprite(), from, *goal, 0.04f * static_cast<float>(m_flightsThisMove++));
}

void RecordPlayer::Play(const BoardRecord& played, Playback playback) {
    // Both values belong to one record; left over from the previous one they would use up the
    // flights or gather pieces into an old cell.
    m_flightsThisMove = 0;
    m_gatherCell = -1;
    // A separate pass finds the booster's cell before any piece is destroyed, whatever the order
    // of the events. Playbacks other than a tap leave it at -1, which turns gathering off, and
    // with several boosters the last one counts.
    if (playback == Playback::Tap) {
        for (const BoardEvent& event : played.events) {
            if (event.kind == BoardEventKind::BoosterCreated) m_gatherCell = event.cell;
        }
    }
    for (const BoardEvent& event : played.events) {
        // The handlers use `event.cell` as an index without checking it again; `fromCell` is not
        // covered here and is checked in `PlayFell`.
        if (event.cell < 0 || event.cell >= m_scene.Pieces().CellCount()) {
            continue;
        }
        switch (event.kind) {
            case BoardEventKind::PieceDestroyed: PlayDestroyed(event); break;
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

// Plays the record first, then counts its fired boosters to choose how hard the screen reacts.
void RecordPlayer::PlayBlast(const BoardRecord& blast, gf::Vec2 at) {
    Play(blast, Playback::Blast);
    m_scene.Hud().ShowScoreText(blast.scoreGained, at);
    m_scene.Hud().UpdateScore();
    int fired = 0;
    bool combo = false;
    for (const BoardEvent& event : blast.events) {
        if (event.kind == BoardEventKind::BoosterFired) {
            ++fired;
            // Despite its name, `combo` is also set by a single booster that is neither a
            // horizontal nor a vertical bomb.
            combo = combo || event.combo != BombComboType::None ||
                    (event.piece.IsBooster() && event.piece.boosterType != BoosterType::HorizontalBomb &&
                     event.piece.boosterType != BoosterType::VerticalBomb);
        }
    }
    // Line bombs alone keep the old light shake; dynamite, colour bombs, combos and chains hit hard.
    BoardFeedback* feedback = m_scene.feedback();
    if (feedback != nullptr && (combo || fired > 1)) {
        // The strength is the number fired, plus one for a combo: a lone dynamite gives 1 + 1 = 2,
        // and three chained line bombs give 3. A lone line bomb without a combo takes the other
        // branch.
        feedback->Impact(static_cast<float>(fired) + (combo ? 1.0f : 0.0f));
    } else {
        ShakeCamera();
    }
    PraiseMove(blast, at);
}

// Sums the record up in three numbers and lets `CalloutKey` choose the words. `cleared` holds all
// destroyed pieces and `group` only those that went with the tapped group, so 7 group pieces and 2
// others give 7 and 9.
void RecordPlayer::PraiseMove(const BoardRecord& played, gf::Vec2 at) {
    BoardFeedback* feedback = m_scene.feedback();
    if (feedback == nullptr) {
        return;
    }
    int group = 0;
    int cleared = 0;
    int fired = 0;
    for (const BoardEvent& event : played.events) {
        if (event.kind == BoardEventKind::PieceDestroyed) {
            ++cleared;
            group += event.cause == DestroyCause::Group ? 1 : 0;
        } else if (event.kind == BoardEventKind::BoosterFired) {
            ++fired;
        }
    }
    feedback->Callout(CalloutKey(group, fired, cleared), at);
}

void RecordPlayer::ShakeCamera() {
    gf::Camera* camera = m_scene.mainCamera();
    if (camera == nullptr || BoardFeedback::ReduceMotion()) {
        return;
    }
    // One shake at a time, since two tweens would both write the camera's position.
    if (m_shakeTween.IsActive()) {
        return;
    }
    // The strength follows the camera's size, so the shake covers the same share of the screen at
    // any zoom: 0.12 units at size 10, 0.06 at size 5.
    m_shakeTween = gf::DoShakePosition(camera->transform(), 0.3f, 0.12f * camera->orthographicSize / 10.0f, 18);
}

// Shows where the piece goes, into the forming booster or to its goal, before `DestroyTileEntity`
// gives the object back. The position and sprite have to be read while the piece is still on the
// board.
void RecordPlayer::PlayDestroyed(const BoardEvent& event) {
    TileEntity* piece = m_scene.PieceAt(event.cell);
    if (piece == nullptr) {
        gf::Log::Warning("GameScene: no piece to destroy in cell " + std::to_string(event.cell));
        return;
    }
    const gf::Vec2 at = piece->transform().Position();
    // Only pieces of the tapped group gather, and the one already in the booster's cell has no way
    // to go.
    if (m_scene.feedback() != nullptr && m_gatherCell >= 0 && event.cell != m_gatherCell &&
        event.cause == DestroyCause::Group) {
        if (const gf::SpriteRenderer* sprite = piece->Sprite()) {
            m_scene.feedback()->GatherInto(sprite->sprite(), at, m_scene.CellPosition(m_gatherCell),
                                           sprite->sortingOrder + 20);
        }
    }
    FlyToGoal(*piece, at);
    // Pieces caught in a blast leave quietly; the booster's own sound covers them.
    DestroyTileEntity(*piece, event.cell, event.cause != DestroyCause::Blast);
}

// Removes one piece for good: particles, sound, explosion, slot, hints, and the pool last. The
// earlier steps still need the live object, and no slot or hint may keep pointing at one that the
// pool can hand out again.
void RecordPlayer::DestroyTileEntity(TileEntity& tileEntity, int tileIndex, bool playSound) {
    const gf::Vec2 at = tileEntity.transform().Position();
    if (GamePools* pools = m_scene.Pieces().Pools()) {
        if (gf::GameObject* particles = pools->GetParticles(tileEntity)) {
            particles->transform().SetPosition(at);
            TintParticles(*particles, PieceColor(tileEntity.Info().blockType));
            PlayAllParticles(*particles);
        }
    }
    // `playSound` silences ordinary blocks only; balls and stones are heard even in a blast.
    // Pieces that are not blocks make no sound here.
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
    BoardPieces& pieces = m_scene.Pieces();
    // The slot is emptied only while it still holds this very piece, so a newcomer in the same
    // cell is not dropped.
    if (tileIndex >= 0 && tileIndex < pieces.CellCount() && pieces.PieceAt(tileIndex) == &tileEntity) {
        pieces.SetSlot(tileIndex, nullptr);
    }
    m_scene.Hints().Forget(&tileEntity);
    GamePools::Return(tileEntity.gameObject());
}

void RecordPlayer::PlayIceBroken(const BoardEvent& event) {
    // Ice can break in a cell without a piece; the cell's own position then serves for the
    // effects.
    const TileEntity* piece = m_scene.PieceAt(event.cell);
    DestroyIce(piece != nullptr ? piece->transform().Position() : m_scene.CellPosition(event.cell), event.cell);
}

// The flight is set up first because it takes its picture from the ice object, which then goes
// back to the pool. Ice draws on the same ten flights as the pieces. The fragments and the sound
// play even when no ice object was found.
void RecordPlayer::DestroyIce(gf::Vec2 at, int idx) {
    gf::GameObject* ice = m_scene.Pieces().IceAt(idx);
    if (ice != nullptr && m_scene.feedback() != nullptr) {
        const auto* sprite = ice->GetComponent<gf::SpriteRenderer>();
        GoalUiElement* goal = GoalFor(BlockerType::Ice);
        if (goal != nullptr && sprite != nullptr && m_flightsThisMove < kMaxFlights) {
            m_scene.feedback()->FlyToGoal(sprite->sprite(), at, *goal, 0.04f * static_cast<float>(m_flightsThisMove++));
        }
    }
    if (ice != nullptr) {
        GamePools::Return(*ice);
    }
    m_scene.Pieces().ClearIce(idx);
    if (GamePools* pools = m_scene.Pieces().Pools()) {
        GamePools::PlayEffect(pools->EffectPool(GamePools::Effect::IceFragments), at);
    }
    PlayBoardSound("IceBreak");
}

void RecordPlayer::PlayBoosterCreated(const BoardEvent& event, Playback playback) {
    BoardPieces& pieces = m_scene.Pieces();
    // A piece still in the cell is put away without explosion or sound, as the booster takes its
    // place.
    if (TileEntity* old = pieces.PieceAt(event.cell)) {
        pieces.SetSlot(event.cell, nullptr);
        GamePools::Return(old->gameObject());
    }
    TileEntity* booster = pieces.NewPiece(m_scene.level(), event.piece);
    if (booster == nullptr) {
        gf::Log::Error("GameScene: no pool for the booster " + std::string(ToString(event.piece.boosterType)));
        return;
    }
    // A booster earned by a group appears in the tapped cell; placed and awarded ones are spawned.
    if (playback != Playback::Tap) {
        booster->Spawn();
    }
    pieces.PlaceInCell(*booster, event.cell, m_scene.level());
    // It pops in rather than appearing; one made by a group forms once its pieces have gathered.
    if (playback == Playback::Tap && m_scene.feedback() != nullptr) {
        // Scale zero keeps the booster unseen during the 0.22 s delay; it is full size after 0.22
        // + 0.32 = 0.54 s.
        booster->transform().SetLocalScale(0.0f);
        gf::DoScale(booster->transform(), 1.0f, 0.32f).SetDelay(0.22f).SetEase(gf::Ease::OutBack).SetLink(booster);
    } else {
        booster->transform().SetLocalScale(0.2f);
        gf::DoScale(booster->transform(), 1.0f, 0.35f).SetEase(gf::Ease::OutBack);
    }
    if (GamePools* pools = pieces.Pools()) {
        GamePools::PlayEffect(pools->EffectPool(GamePools::Effect::BoosterSpawn), pieces.CellPosition(event.cell));
    }
    if (playback == Playback::Tap) {
        PlayBoardSound("BoosterCreate");
    }
}

// Shows the effect only and leaves the piece in its slot. The combo and the chain step must be set
// before `ShowFx` is called; a negative chain counts as step 0.
void RecordPlayer::PlayBoosterFired(const BoardEvent& event) {
    auto* booster = dynamic_cast<Booster*>(m_scene.Pieces().PieceAt(event.cell));
    GamePools* pools = m_scene.Pieces().Pools();
    if (booster == nullptr || pools == nullptr) {
        return;
    }
    booster->SetFiring(event.combo);
    booster->SetChainStep(std::max(0, event.chain));
    booster->ShowFx(*pools, m_scene, event.cell);
}

// Moves a piece from one slot to another and lets it fall on screen. Nothing here puts away a
// piece already in the target slot, so the record must have emptied that cell earlier.
void RecordPlayer::PlayFell(const BoardEvent& event) {
    BoardPieces& pieces = m_scene.Pieces();
    if (event.fromCell < 0 || event.fromCell >= pieces.CellCount()) {
        return;
    }
    TileEntity* piece = pieces.PieceAt(event.fromCell);
    pieces.SetSlot(event.fromCell, nullptr);
    if (piece == nullptr) {
        gf::Log::Warning("GameScene: no piece falls from cell " + std::to_string(event.fromCell));
        return;
    }
    pieces.SetSlot(event.cell, piece);
    pieces.FallTo(*piece, event.cell, m_scene.level());
}

void RecordPlayer::PlaySpawned(const BoardEvent& event, Playback playback) {
    BoardPieces& pieces = m_scene.Pieces();
    const Level& level = m_scene.level();
    TileEntity* piece = pieces.NewPiece(level, event.piece);
    if (piece == nullptr) {
        gf::Log::Error("GameScene: no pool for a new " + std::string(ToString(event.piece.blockType)));
        return;
    }
    piece->Spawn();
    // A regenerated board fills in place, so its pieces grow where they stand instead of falling.
    if (playback == Playback::Regenerate) {
        pieces.PlaceInCell(*piece, event.cell, level);
        piece->transform().SetLocalScale(0.0f);
        gf::DoScale(piece->transform(), 1.0f, 0.3f).SetEase(gf::Ease::OutBack);
        return;
    }
    // New pieces start stacked above the column's top cell, in the order of the cells they fill.
    const int column = event.cell % std::max(1, level.width);
    // The column number doubles as the index of the column's cell in the top row: with a width of
    // 8, cell 19 lies in column 3, whose top cell is 3. The `max` avoids a division by zero when
    // the width is 0.
    const gf::Vec2 top = pieces.CellPosition(column);
    piece->transform().SetPosition({top.x, top.y + static_cast<float>(event.rowsAbove) * pieces.CellStep().y});
    pieces.SetSlot(event.cell, piece);
    pieces.FallTo(*piece, event.cell, level);
    // Pieces come into sight as they reach the board rather than hanging above it.
    if (gf::SpriteRenderer* sprite = piece->Sprite()) {
        sprite->color.a = 0.0f;
        // `FallSpeed()` serves as a duration here: the fade takes 0.6 of it, so a value of 0.5
        // gives 0.3 s.
        gf::DoFade(*sprite, 1.0f, pieces.FallSpeed() * 0.6f).SetLink(piece).SetEase(gf::Ease::InQuad);
    }
}

// Takes the piece away without effects, score or goal flight and leaves the cell empty for a later
// event to fill.
void RecordPlayer::PlayReplaced(const BoardEvent& event) {
    TileEntity* piece = m_scene.Pieces().PieceAt(event.cell);
    if (piece == nullptr) {
        return;
    }
    m_scene.Pieces().SetSlot(event.cell, nullptr);
    m_scene.Hints().Forget(piece);
    GamePools::Return(piece->gameObject());
}

void RecordPlayer::PlayCollected(const BoardEvent& event) {
    TileEntity* piece = m_scene.Pieces().PieceAt(event.cell);
    if (piece == nullptr) {
        return;
    }
    // Read before the piece goes back to its pool, since the flight, the score text and the
    // particles all start from here.
    const gf::Vec2 at = piece->transform().Position();
    FlyToGoal(*piece, at);
    m_scene.Hud().ShowScoreText(event.score, at);
    if (GamePools* pools = m_scene.Pieces().Pools()) {
        if (gf::GameObject* particles = pools->GetParticles(*piece)) {
            particles->transform().SetPosition(at);
            PlayAllParticles(*particles);
        }
    }
    PlayBoardSound("Collectable");
    piece->Explode();
    m_scene.Pieces().SetSlot(event.cell, nullptr);
    GamePools::Return(piece->gameObject());
}

}  // namespace glintfall
