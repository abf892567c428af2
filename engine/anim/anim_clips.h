#pragma once

#include "engine/anim/animator.h"
#include "engine/core/math.h"

namespace gf {

// Ready-made clips for the states the game's templates use. They tween towards fixed poses (the
// rest scale, rotation 0) rather than away from the current one, so a clip cut short by another
// never leaves the object drifting.
struct AnimClips {
    // Quick press: rest -> rest * `pressed` -> rest. For "Pressed".
    static AnimClip Pressed(float pressed = 0.9f, float duration = 0.2f, Vec2 rest = {1, 1});
    // Shrinks to nothing while the object's canvas group (or, without one, every tint below it)
    // fades out, 0.5 s. For "Close" (add it with holdAtEnd so it stays closed).
    static AnimClip Close(float duration = 0.5f);
    // Pops in from nothing with an overshoot.
    static AnimClip Open(float duration = 0.4f, Vec2 rest = {1, 1});
    // A landing squash. For "Falling".
    static AnimClip Falling(float duration = 0.25f, Vec2 squash = {1.12f, 0.86f}, Vec2 rest = {1, 1});
    // A short wobble about rotation 0. For "NoMatches".
    static AnimClip Shake(float degrees = 12.0f, float duration = 0.4f);
    // Grows and shrinks once; add it as a looping state. For "SuggestedMatch".
    static AnimClip Pulse(float scale = 1.12f, float period = 0.8f, Vec2 rest = {1, 1});
    // Back to the rest pose. For "Reset".
    static AnimClip Reset(float duration = 0.1f, Vec2 rest = {1, 1});
    // Jumps up in size and bounces back. For "GoalAchieved" and "tap".
    static AnimClip Bounce(float scale = 1.3f, float duration = 0.45f, Vec2 rest = {1, 1});
};

}  // namespace gf
