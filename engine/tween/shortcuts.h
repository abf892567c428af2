#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/tintable.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace gf {

enum class RotateMode {
    Fast,           // the short way round, never more than 180 degrees
    FastBeyond360,  // the whole difference, whole turns included; the start is read in [0, 360)
};

// Transform tweens belong to the transform's object and end with it.
Tween DoMove(Transform& transform, Vec2 end, float duration);
Tween DoMoveX(Transform& transform, float x, float duration);
Tween DoMoveY(Transform& transform, float y, float duration);
Tween DoLocalMove(Transform& transform, Vec2 end, float duration);
Tween DoLocalMoveX(Transform& transform, float x, float duration);
Tween DoLocalMoveY(Transform& transform, float y, float duration);
Tween DoScale(Transform& transform, Vec2 end, float duration);
Tween DoScale(Transform& transform, float end, float duration);
Tween DoScaleX(Transform& transform, float x, float duration);
Tween DoScaleY(Transform& transform, float y, float duration);
Tween DoRotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DoLocalRotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);
// Hops to `end` (world) in `jumps` arcs `height` high; linear unless an ease is set.
Tween DoJump(Transform& transform, Vec2 end, float height, int jumps, float duration);
// Shakes around the start value and comes back to it; `vibrato` is shakes per second, `randomness`
// (0..180 degrees) how far each shake turns from the opposite of the last. Linear, from the
// manager's seeded random source.
Tween DoShakePosition(Transform& transform, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
Tween DoShakeRotation(Transform& transform, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
Tween DoShakeScale(Transform& transform, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                   bool fadeOut = true);

// Tint tweens: sprites, images and texts. The tween ends with the component when it is one.
Tween DoFade(Tintable& target, float alpha, float duration);
Tween DoColor(Tintable& target, Color end, float duration);

// Calls onValue with the values from `from` to `to`; an owner ends it early when destroyed.
Tween DoFloat(float from, float to, float duration, std::function<void(float)> onValue);
Tween DoFloat(Object* owner, float from, float to, float duration, std::function<void(float)> onValue);

}  // namespace gf
