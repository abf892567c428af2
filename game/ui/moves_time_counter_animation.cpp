/*
 * Plays the limit counter's pulses as chains of scale tweens, killing the running chain first.
 */
#include "game/ui/moves_time_counter_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"

namespace glintfall {

// Each step is {scale, seconds}. The highest scale here must match kLargestMovesScale, which the
// digits are sized for.
void MovesTimeCounterAnimation::Animation() { Play({{0.3f, 0.2f}, {1.2f, 0.5f}, {0.8f, 0.2f}}); }

void MovesTimeCounterAnimation::TimeAnimation() { Play({{0.3f, 0.2f}, {0.7f, 0.5f}}); }

void MovesTimeCounterAnimation::TutorialAnimation() { Play({{0.7f, 0.5f}, {0.5f, 0.5f}}); }

void MovesTimeCounterAnimation::Play(std::initializer_list<Step> steps) {
    sequence.Kill();
    sequence = gf::Sequence::Create(this);
    for (const Step& step : steps) {
        sequence.Append(gf::DoScale(transform(), step.scale, step.seconds));
    }
}

}  // namespace glintfall
