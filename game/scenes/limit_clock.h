#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace glintfall {

class GameScene;

// The level's limit running down: the countdown of a time level (one second a tick, held while the
// in-game settings are open) and the penalty of a wrong tap in the block tutorial, counted down a
// step at a time.
class LimitClock {
public:
    explicit LimitClock(GameScene& scene) : m_scene(scene) {}

    // The clock starts once the goals popup has finished leaving the screen.
    gf::Routine StartCountdownAfterGoals();
    void StartCountdownRoutine();
    void StopCountdown();
    void ApplyPenalty();

private:
    gf::Routine StartCountdown();
    gf::Routine AnimateLimitDown();

    GameScene& m_scene;
    gf::RoutineHandle m_countdownRoutine;
};

}  // namespace glintfall
