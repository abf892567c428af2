/*
 * Provides the float tween behind stepped scenery motion, which applies its value at limited
 * intervals, and the random draws that vary times and distances.
 */
#include "decoration/decor_tween.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"

namespace glintfall::decor {

gf::Tween Stepped(gf::Object* owner, float from, float to, float duration, std::function<void(float)> apply,
                  std::function<void()> onDone) {
    // Shared, because copies of the lambda must see the same last time. Half of INT64_MIN lets the
    // first update through without overflowing the subtraction below.
    auto last = std::make_shared<int64_t>(INT64_MIN / 2);
    const int64_t step = gf::SecondsToTicks(1.0f / kStepsPerSecond);
    gf::Tween tween = gf::DoFloat(owner, from, to, duration, [apply, last, step](float value) {
        const int64_t now = gf::Time().GameTicks();
        if (now - *last < step) return;
        *last = now;
        apply(value);
    });
    tween.SetEase(gf::Ease::InOutSine).OnComplete([apply, to, onDone] {
        // The step limit may have skipped the final update, so the end value is applied here.
        apply(to);
        if (onDone) onDone();
    });
    return tween;
}

Draw DefaultDraw() {
    return [] { return gf::Random::Default().Value01(); };
}

float Between(const Draw& draw, float min, float max) {
    // Without a draw the result is the midpoint.
    const float t = draw ? draw() : 0.5f;
    return min + (max - min) * t;
}

}  // namespace glintfall::decor
