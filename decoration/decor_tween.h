#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/util/random.h"

namespace glintfall::decor {

// Scenery changes its picture this often per second of game time at most: the renderer skips
// frames that did not change, so a slow, stepped loop costs little, and it stops with game time
// when the window loses the focus.
inline constexpr float kStepsPerSecond = 15.0f;

// Tweens from `from` to `to`, showing the value at most kStepsPerSecond times a second and always
// at the end, then calls onDone. Ends silently with `owner`.
gf::Tween Stepped(gf::Object* owner, float from, float to, float duration, std::function<void(float)> apply,
                  std::function<void()> onDone = {});

// A uniform draw in [0, 1); scenery takes one so tests can fix it.
using Draw = std::function<float()>;
Draw DefaultDraw();
float Between(const Draw& draw, float min, float max);

}  // namespace glintfall::decor
