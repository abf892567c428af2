/*
 * Runs the fall after a move as a routine: the rules drop the pieces into a record, the record is
 * played, the scene is synced, and collectables are looked for. A collection starts the routine
 * again, so falls chain until a pass collects nothing. The end check closes each pass that runs
 * through. A count of running routines, kept by guards, answers whether gravity is still at work.
 */
#include "game/scenes/board_gravity.h"

#include "game/rules/board_record.h"
#include "game/rules/board_rules.h"
#include "game/scenes/board_hud.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/record_player.h"
#include "core/tutorial_hooks.h"

namespace glintfall {

// Counts a gravity routine while it runs; a reset of the board forgets the ones it stopped.
struct BoardGravity::Guard {
    BoardGravity* gravity;
    // The generation the count belonged to when this guard raised it.
    int generation;
    explicit Guard(BoardGravity* g) : gravity(g), generation(g->m_generation) { ++gravity->m_running; }
    ~Guard() {
        // A guard from before a reset must not lower the new count. Started in generation 0 and
        // destroyed in generation 1, it leaves a count of 1 raised by a newer routine at 1.
        if (gravity->m_generation == generation && gravity->m_running > 0) {
            --gravity->m_running;
        }
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

void BoardGravity::OnPlayStopped() {
    ++m_generation;
    m_running = 0;
}

gf::Routine BoardGravity::ApplyGravityAsync() {
    Guard guard(this);
    co_await gf::WaitSeconds(0.1f);
    ApplyGravity();
    co_await gf::WaitSeconds(0.5f);
    CheckForCollectables();
    m_scene.CheckEndGame();
}

void BoardGravity::ApplyGravity() {
    BoardRules* rules = m_scene.PlayRules();
    if (rules == nullptr) {
        return;
    }
    BoardRecord record;
    rules->ApplyGravity(&record);
    m_scene.Player().Play(record, Playback::Gravity);
    m_scene.Sync();
}

void BoardGravity::CheckForCollectables() {
    BoardRecord record;
    const bool collected = m_scene.PlayRules()->CheckForCollectables(&record);
    m_scene.Sync();
    if (collected) {
        m_scene.Player().Play(record, Playback::Gravity);
        m_scene.Hud().UpdateScore();
    }
    // The tutorial looks in after every move, whether or not anything was collected.
    if (TutorialHooks* tutorial = m_scene.Tutorial()) {
        tutorial->OnCollectablesChecked(m_scene);
    }
    if (collected) {
        // False leaves the limit text alone and refreshes just the goals.
        m_scene.Hud().PerformMove(false);
        m_scene.StartPlayRoutine(ApplyGravityAsync());
    }
}

}  // namespace glintfall
