/*
 * Runs the limit down in two ways, by a countdown and by a penalty. Both let the rules change the
 * number, then sync the scene and redraw the text, in that order. One handle tracks the countdown,
 * and a penalty on a time level halts it and starts it again afterwards.
 */
#include "game/scenes/limit_clock.h"

#include "core/popup.h"
#include "core/prefs.h"
#include "game/common/level.h"
#include "game/rules/board_rules.h"
#include "game/scenes/board_hud.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/level_end.h"

namespace glintfall {

namespace {

// Present while the countdown may run; the in-game settings take it away.
constexpr const char* kTimerKey = "tutorialBlockTimerkeyx";

}  // namespace

gf::Routine LimitClock::StartCountdownAfterGoals() {
    co_await gf::WaitSeconds(Popup::kCloseAnimationTime);
    // The game may have finished during the wait.
    if (!m_scene.gameFinished()) {
        StartCountdownRoutine();
    }
}

void LimitClock::StartCountdownRoutine() {
    // Stopping first keeps a second start from running two countdowns at once.
    StopCountdown();
    m_countdownRoutine = m_scene.StartRoutine(StartCountdown());
}

void LimitClock::StopCountdown() {
    if (m_countdownRoutine) {
        m_scene.StopRoutine(m_countdownRoutine);
    }
    m_countdownRoutine = {};
}

gf::Routine LimitClock::StartCountdown() {
    for (;;) {
        BoardRules::EndCheck end = BoardRules::EndCheck::None;
        if (!m_scene.PlayRules()->CountdownTick(Prefs().HasKey(kTimerKey), &end)) {
            m_scene.Sync();
            m_countdownRoutine = {};  // this routine ends here; the end check must not stop it again
            m_scene.End().HandleEndCheck(end);
            co_return;
        }
        m_scene.Sync();
        m_scene.Hud().UpdateLimitText();
        // The wait follows the tick, so a started countdown takes its first tick at once.
        co_await gf::WaitSeconds(1.0f);
    }
}

void LimitClock::ApplyPenalty() {
    BoardRules* rules = m_scene.PlayRules();
    if (rules == nullptr || !rules->BeginPenalty()) {
        return;
    }
    m_scene.Sync();
    m_scene.StartPlayRoutine(AnimateLimitDown());
}

gf::Routine LimitClock::AnimateLimitDown() {
    const bool timeLevel = m_scene.level().limitType == LimitType::Time;
    if (timeLevel) {
        // Otherwise the countdown and the penalty would both lower the same limit.
        StopCountdown();
    }
    while (m_scene.PlayRules()->StepPenalty()) {
        m_scene.Sync();
        m_scene.Hud().UpdateLimitText();
        // Ten steps last about one second.
        co_await gf::WaitSeconds(0.1f);
    }
    m_scene.Sync();
    m_scene.Hud().UpdateLimitText();
    // The restarted countdown takes the last second of the penalty at once.
    if (timeLevel && !m_scene.gameFinished()) {
        StartCountdownRoutine();
    }
}

}  // namespace glintfall
