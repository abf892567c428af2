#pragma once

#include "engine/core/component.h"
#include "engine/tween/sequence.h"

namespace glintfall {

// Pulses of the limit counter: each one ends the one before.
class MovesTimeCounterAnimation : public gf::Component {
public:
    // The largest scale each kind of pulse reaches; the counter's text is sized for it.
    static constexpr float kLargestMovesScale = 1.2f;
    static constexpr float kLargestTimeScale = 0.7f;

    gf::Sequence sequence;

    // A move spent with few left.
    void Animation();
    // A second gone with few left.
    void TimeAnimation();
    // The tutorial pointing at the counter.
    void TutorialAnimation();

    std::string TypeName() const override { return "MovesTimeCounterAnimation"; }

protected:
    void OnDisable() override { sequence.Kill(); }

private:
    struct Step {
        float scale;
        float seconds;
    };
    void Play(std::initializer_list<Step> steps);
};

}  // namespace glintfall
