/*
 * Counts idle time and lights up a group the rules can clear, or opens a popup and regenerates the
 * board when they find none. The lit pieces are held weakly, so one destroyed in the meantime is
 * skipped. The idle hint and the tutorial's highlight share one list and one flag, and while the
 * flag is up no new idle hint is chosen. A press therefore turns off either kind.
 */
#include "game/scenes/board_hints.h"

#include <algorithm>

#include "core/popup.h"
#include "engine/core/engine.h"
#include "game/common/block.h"
#include "game/common/tile_entity.h"
#include "game/rules/board_record.h"
#include "game/rules/board_rules.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/record_player.h"

namespace glintfall {

void BoardHints::Reset() {
    m_suggestedMatch = false;
    m_suggestedMatchBlocks.clear();
    m_tutorialBlock = nullptr;
    m_accTime = 0.0f;
}

void BoardHints::Tick(float deltaSeconds, bool pressed) {
    m_accTime += deltaSeconds;
    if (m_accTime >= GameScene::timeBetweenMatchSuggestions) {
        m_accTime = 0.0f;
        HighlightRandomMatch();
    }
    // A still board sleeps: the hint wakes it when it is due.
    gf::Time().WakeWithinGameSeconds(GameScene::timeBetweenMatchSuggestions - m_accTime);
    // Handled last, so a hint lit earlier in this same call goes off again.
    if (pressed) {
        // Any press counts as the player being there, also one on a button.
        Restart();
    }
}

void BoardHints::Restart() {
    m_accTime = 0.0f;
    ClearHint();
}

void BoardHints::ClearHint() {
    m_suggestedMatch = false;
    // The list itself is kept; the next highlight empties it before filling it.
    for (const gf::WeakRef<TileEntity>& hinted : m_suggestedMatchBlocks) {
        TileEntity* piece = hinted.Get();
        // A piece can be alive yet inactive, so a live reference alone is not enough to trigger
        // its animator.
        if (piece != nullptr && piece->gameObject().ActiveInHierarchy() && piece->HasAnimator()) {
            piece->SetTrigger("Reset");
        }
    }
}

void BoardHints::Forget(const TileEntity* piece) { std::erase(m_suggestedMatchBlocks, piece); }

void BoardHints::HighlightRandomMatch() {
    BoardRules* rules = m_scene.PlayRules();
    if (m_suggestedMatch || rules == nullptr) {
        return;
    }
    m_suggestedMatchBlocks.clear();
    std::vector<int> group;
    // The flag stays down on this path, as no group was lit.
    if (!rules->FindHint(group)) {
        m_scene.OpenPopup<Popup>("Popups/RegenLevelPopup");
        m_scene.StartPlayRoutine(RegenerateLevel());
        return;
    }
    for (const int cell : group) {
        if (TileEntity* piece = m_scene.PieceAt(cell)) {
            m_suggestedMatchBlocks.push_back(piece);
            if (piece->HasAnimator()) {
                piece->SetTrigger("SuggestedMatch");
            }
        }
    }
    m_suggestedMatch = true;
}

gf::Routine BoardHints::RegenerateLevel() {
    // Lowered at the end of the routine. If the routine is stopped during the wait that line is
    // not reached, and OnPlayStopped lowers it instead.
    m_regenerating = true;
    co_await gf::WaitSeconds(2.0f);
    // The glow goes off before the list is emptied, because ClearHint finds the lit pieces through
    // that list.
    ClearHint();
    m_suggestedMatchBlocks.clear();
    BoardRecord record;
    m_scene.PlayRules()->RegenerateLevel(&record);
    m_scene.Player().Play(record, Playback::Regenerate);
    m_scene.Sync();
    m_regenerating = false;
}

void BoardHints::ShowBlockType(BlockType neededblockType) {
    BoardRules* rules = m_scene.PlayRules();
    if (rules == nullptr) {
        return;
    }
    m_suggestedMatch = true;
    m_suggestedMatchBlocks.clear();
    const BoardRules::TypeHighlight highlighted = rules->HighlightBlockType(neededblockType);
    // A negative cell names no block, and the reference held before is kept. A piece that is not a
    // Block makes it null.
    if (highlighted.tutorialCell >= 0) {
        m_tutorialBlock = dynamic_cast<Block*>(m_scene.PieceAt(highlighted.tutorialCell));
    }
    for (const int cell : highlighted.cells) {
        if (TileEntity* piece = m_scene.PieceAt(cell)) {
            m_suggestedMatchBlocks.push_back(piece);
        }
    }
    for (const gf::WeakRef<TileEntity>& hinted : m_suggestedMatchBlocks) {
        if (TileEntity* piece = hinted.Get(); piece != nullptr && piece->HasAnimator()) {
            piece->SetTrigger("SuggestedMatch");
        }
    }
}

}  // namespace glintfall
