/*
 * Turns pointer presses and cell indices into steps of the rules, then sets off what the player
 * sees of them. A press is converted from screen to world to cell, and TapCell sends it to booster
 * placement, a booster on the board or a block. The rules decide the outcome and fill a record;
 * the scene's mirror is synced straight after, and the record then drives playback, score, move
 * count and gravity. A cell index of -1 means no cell throughout.
 */
#include "game/scenes/board_taps.h"

#include <algorithm>

#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/common/block.h"
#include "game/common/board_sound.h"
#include "game/common/booster.h"
#include "game/common/tile_entity.h"
#include "game/rules/board_record.h"
#include "game/rules/match_finder.h"
#include "game/scenes/board_cursor.h"
#include "game/scenes/board_feedback.h"
#include "game/scenes/board_hints.h"
#include "game/scenes/board_hud.h"
#include "game/scenes/board_input.h"
#include "game/scenes/board_pieces.h"
#include "game/scenes/booster_mode.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/limit_clock.h"
#include "game/scenes/record_player.h"
#include "core/tutorial_hooks.h"

namespace glintfall {

namespace {

// Set once a group was cleared: the block tutorial no longer holds taps back.
constexpr const char* kBlockTutorialKey = "tutorialBlockBlockskeyxx";

}  // namespace

// Runs once a frame while the scene accepts input. Booster mode takes the press first, and hints
// do not tick during it.
void BoardTaps::HandlePointer() {
    gf::Vec2 screen;
    bool overUi = false;
    const bool pressed = BoardInput::PointerPressed(&screen, &overUi);
    BoosterMode& boosters = m_scene.Boosters();
    if (boosters.boosterMode()) {
        if (pressed) {
            m_scene.Cursor().ShowHighlight(false);
            // A press on the UI is passed on as -1, the same as one beside the board, so it
            // cancels placement.
            boosters.HandleBoosterPlacement(overUi ? -1 : CellUnder(ScreenToWorld(screen)));
        }
        return;
    }
    // Ticked every frame, pressed or not, since the hint's timing depends on the elapsed time.
    m_scene.Hints().Tick(gf::Time().DeltaTime(), pressed);
    if (pressed && !overUi) {
        m_scene.Cursor().ShowHighlight(false);
        const int idx = CellUnder(ScreenToWorld(screen));
        if (idx >= 0) {
            TapCell(idx);
        }
    }
}

// Without a camera the screen point is returned unchanged.
gf::Vec2 BoardTaps::ScreenToWorld(gf::Vec2 screen) const {
    gf::Camera* camera = m_scene.mainCamera();
    return camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
}

// Gives -1 when nothing is under the point or the object is not tagged "Block"; otherwise the
// piece's cell is looked up in the scene.
int BoardTaps::CellUnder(gf::Vec2 worldPoint) const {
    gf::GameObject* object = BoardInput::ObjectAt(worldPoint);
    if (object == nullptr || object->Tag() != "Block") {
        return -1;
    }
    return m_scene.CellOf(object->GetComponent<TileEntity>());
}

void BoardTaps::TapCell(int idx) {
    // Checked again here because the keyboard and scripts also call TapCell, without going through
    // HandlePointer. Valid indices run from 0 to CellCount() - 1.
    if (!m_scene.AcceptsInput() || idx < 0 || idx >= m_scene.Pieces().CellCount()) {
        return;
    }
    if (m_scene.Boosters().boosterMode()) {
        m_scene.Boosters().HandleBoosterPlacement(idx);
        return;
    }
    m_scene.Hints().Restart();
    TileEntity* piece = m_scene.PieceAt(idx);
    if (piece == nullptr || m_scene.Pieces().IceAt(idx) != nullptr) {
        return;  // ice cells cannot be tapped
    }
    // The piece's class picks the path; a piece that is neither a Booster nor a Block ignores the
    // tap.
    if (dynamic_cast<Booster*>(piece) != nullptr) {
        DestroyBooster(piece);
    } else if (dynamic_cast<Block*>(piece) != nullptr) {
        DestroyBlock(piece);
    }
}

// Lets the rules judge the tap and returns early for anything but a cleared group. Only a cleared
// group reaches the score, the move and gravity.
void BoardTaps::DestroyBlock(TileEntity* blockToDestroy) {
    const int idx = m_scene.CellOf(blockToDestroy);
    BoardRules* rules = m_scene.PlayRules();
    if (rules == nullptr || idx < 0) {
        return;
    }
    // Read before the record is played, so praise and score text appear where the piece stood when
    // it was tapped.
    const gf::Vec2 at = blockToDestroy->transform().Position();
    BoardRecord record;
    const BoardRules::TapOutcome outcome = rules->Tap(idx, Gate(), &record);
    // Synced before the outcome is examined, so every early return below still leaves the mirror
    // up to date.
    m_scene.Sync();
    if (outcome == BoardRules::TapOutcome::WrongTutorialBlock) {
        if (blockToDestroy->HasAnimator()) {
            blockToDestroy->SetTrigger("NoMatches");
        }
        PlayBoardSound("CubePressError");
        m_scene.Clock().ApplyPenalty();
        return;
    }
    if (outcome == BoardRules::TapOutcome::NoGroup && m_scene.feedback() != nullptr) {
        // No move and no sound, but the player sees the tap was read.
        m_scene.feedback()->Wobble(blockToDestroy->gameObject());
    }
    if (outcome != BoardRules::TapOutcome::GroupCleared) {
        return;
    }
    m_scene.Player().Play(record, Playback::Tap);
    m_scene.Player().PraiseMove(record, at);
    // Gate() only tests whether this key exists, so from the first cleared group on, the tutorial
    // gate stays open in later levels too.
    Prefs().SetInt(kBlockTutorialKey, 1);
    TutorialHooks* tutorial = m_scene.Tutorial();
    if (tutorial != nullptr) {
        tutorial->OnGroupCleared(m_scene);
    }
    m_scene.Hud().ShowScoreText(record.scoreGained, at);
    m_scene.Hud().UpdateScore();
    m_scene.Hud().PerformMove(true);
    m_scene.StartGravity();
    // The tutorial is called twice: once when the group is cleared, and again here after the move
    // is counted and gravity has been started.
    if (tutorial != nullptr) {
        tutorial->OnTapFollowUp(m_scene);
    }
}

// Same sequence as DestroyBlock, but the record is played as a blast and there is no score text or
// tutorial call from here. Any outcome other than BoosterFired ends after the sync.
void BoardTaps::DestroyBooster(TileEntity* blockToDestroy) {
    const int idx = m_scene.CellOf(blockToDestroy);
    BoardRules* rules = m_scene.PlayRules();
    if (rules == nullptr || idx < 0) {
        return;
    }
    const gf::Vec2 at = blockToDestroy->transform().Position();
    BoardRecord record;
    const BoardRules::TapOutcome outcome = rules->Tap(idx, Gate(), &record);
    m_scene.Sync();
    if (outcome != BoardRules::TapOutcome::BoosterFired) {
        return;
    }
    m_scene.Player().PlayBlast(record, at);
    m_scene.Hud().PerformMove(true);
    m_scene.StartGravity();
}

// Appends to the caller's list without clearing it. Empty cells and pieces already listed are
// skipped, so repeated calls with one list gather several groups without duplicates.
void BoardTaps::GetMatches(TileEntity* go, std::vector<TileEntity*>& matchedTiles) const {
    const int idx = m_scene.CellOf(go);
    const BoardRules* rules = m_scene.Rules();
    if (rules == nullptr || idx < 0) {
        return;
    }
    std::vector<int> cells;
    MatchFinder().GetMatches(rules->GetBoard(), idx, cells);
    for (const int cell : cells) {
        TileEntity* piece = m_scene.PieceAt(cell);
        if (piece != nullptr && std::find(matchedTiles.begin(), matchedTiles.end(), piece) == matchedTiles.end()) {
            matchedTiles.push_back(piece);
        }
    }
}

TutorialGate BoardTaps::Gate() const {
    TutorialGate gate;
    // With no tutorial to pick a block, only a block picked by hand may hold the taps back.
    Block* block = m_scene.Hints().tutorialBlock();
    // Passed once the key is stored. Before that, it is passed only with neither a tutorial nor a
    // hint block: no tutorial and no block gives true, while either one present gives false.
    gate.blockTutorialPassed = Prefs().HasKey(kBlockTutorialKey) || (m_scene.Tutorial() == nullptr && block == nullptr);
    if (block != nullptr) {
        gate.tutorialBlockType = block->type;
    }
    return gate;
}

}  // namespace glintfall
