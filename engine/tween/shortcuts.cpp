/*
 * Builds ready-made tweens for transforms, tints and plain numbers. Each shortcut pairs a getter,
 * which supplies the start value, with a setter that writes the value back. Rotations, jumps and
 * shakes then replace part of the node's arithmetic through an adjuster or evaluator, which is
 * possible only when the tween came back valid. The lambdas hold references to the transform or
 * tint, so they may run only while it exists; transform tweens name its game object as owner.
 */
#include "engine/tween/shortcuts.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"

namespace gf {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Object* OwnerOf(Transform& transform) { return &transform.gameObject(); }


// The cast is unchecked: only pass a valid tween made by Tween::To<float>.
Tweener<float>* FloatNode(const Tween& tween) { return static_cast<Tweener<float>*>(tween.Node().get()); }

// Brings an angle into the range above -180 up to and including 180: 270 becomes -90, and -180
// becomes 180.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

Tween Rotation(Transform& transform, float degrees, float duration, RotateMode mode, bool local) {
    Tween tween = local ? Tween::To<float>(
                              OwnerOf(transform), [&transform] { return transform.LocalRotation(); },
                              [&transform](float v) { transform.SetLocalRotation(v); }, degrees, duration)
                        : Tween::To<float>(
                              OwnerOf(transform), [&transform] { return transform.Rotation(); },
                              [&transform](float v) { transform.SetRotation(v); }, degrees, duration);
    if (!tween.IsValid()) return tween;
    // Fast takes the shorter way round: from 350 to 10 the difference of -340 wraps to 20, so the
    // end becomes 370. Any other mode keeps the end as given and brings the start into 0..360, so
    // a start of -90 becomes 270 and a target of 360 turns by 90.
    FloatNode(tween)->SetAdjuster([mode](float& start, float& end) {
        if (mode == RotateMode::Fast) {
            end = start + WrapDegrees(end - start);
        } else {
            start = std::fmod(start, 360.0f);
            if (start < 0.0f) start += 360.0f;
        }
    });
    return tween;
}

// Offsets of a shake: zero at both ends, turning about by half a circle each step, shrinking when
// fading out.
std::shared_ptr<const std::vector<Vec2>> ShakePoints(float duration, float strength, int vibrato, float randomness,
                                                     bool fadeOut) {
    auto points = std::make_shared<std::vector<Vec2>>();
    // vibrato is a number of steps per second: 10 over half a second gives 5 steps and so 6
    // points. The minimum of 2 leaves at least one displaced point between the two zeros.
    const int steps = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * std::max(duration, 0.0f))));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    TweenManager* manager = TweenManager::Current();
    // Without a manager, each call starts from this same generator state and so draws the same
    // numbers.
    Random fallback(1);
    Random& random = manager ? manager->Random() : fallback;
    float angle = random.Range(0.0f, 360.0f);
    points->push_back({});
    for (int i = 1; i < steps; ++i) {
        // With 5 steps the inner points shrink to 0.8, 0.6, 0.4 and 0.2 of the strength.
        const float fade = fadeOut ? static_cast<float>(steps - i) / static_cast<float>(steps) : 1.0f;
        // A randomness of 0 swings back and forth along one line; 180 allows any direction at each
        // step.
        angle += 180.0f + random.Range(-randomness, randomness);
        points->push_back(Vec2{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)} * (strength * fade));
    }
    points->push_back({});
    return points;
}

Vec2 ShakeAt(const std::vector<Vec2>& points, float t) {
    const float scaled = Clamp01(t) * static_cast<float>(points.size() - 1);
    // At t = 1 the scaled value is the last index, which has no successor; the cap picks the last
    // segment with a blend of 1 instead. This needs at least two points.
    const size_t i = std::min(static_cast<size_t>(scaled), points.size() - 2);
    return Vec2::Lerp(points[i], points[i + 1], scaled - static_cast<float>(i));
}

Tween Vec2Tween(Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return Tween::To<Vec2>(owner, std::move(get), std::move(set), end, duration);
}

}  // namespace

Tween DoMove(Transform& transform, Vec2 end, float duration) {
    return Vec2Tween(
        OwnerOf(transform), [&transform] { return transform.Position(); },
        [&transform](Vec2 v) { transform.SetPosition(v); }, end, duration);
}

// The setter reads the current y at each write instead of keeping the one from the start, so a
// DoMoveY running on the same transform keeps its effect. The other single-axis shortcuts work the
// same way.
Tween DoMoveX(Transform& transform, float x, float duration) {
    return Tween::To<float>(
        OwnerOf(transform), [&transform] { return transform.Position().x; },
        [&transform](float v) { transform.SetPosition({v, transform.Position().y}); }, x, duration);
}

// Combined with DoMoveX, this lets the axes have different durations or eases, which a single
// DoMove cannot.
Tween DoMoveY(Transform& transform, float y, float duration) {
    return Tween::To<float>(
        OwnerOf(transform), [&transform] { return transform.Position().y; },
        [&transform](float v) { transform.SetPosition({transform.Position().x, v}); }, y, duration);
}

Tween DoLocalMove(Transform& transform, Vec2 end, float duration) {
    return Vec2Tween(
        OwnerOf(transform), [&transform] { return transform.LocalPosition(); },
        [&transform](Vec2 v) { transform.SetLocalPosition(v); }, end, duration);
}

Tween DoLocalMoveX(Transform& transform, float x, float duration) {
    return Tween::To<float>(
        OwnerOf(transform), [&transform] { return transform.LocalPosition().x; },
        [&transform](float v) { transform.SetLocalPosition({v, transform.LocalPosition().y}); }, x, duration);
}

Tween DoLocalMoveY(Transform& transform, float y, float duration) {
    return Tween::To<float>(
        OwnerOf(transform), [&transform] { return transform.LocalPosition().y; },
        [&transform](float v) { transform.SetLocalPosition({transform.LocalPosition().x, v}); }, y, duration);
}

Tween DoScale(Transform& transform, Vec2 end, float duration) {
    return Vec2Tween(
        OwnerOf(transform), [&transform] { return transform.LocalScale(); },
        [&transform](Vec2 v) { transform.SetLocalScale(v); }, end, duration);
}

// Uses one factor for both axes; it is an absolute scale to reach, not a multiple of the current
// one.
Tween DoScale(Transform& transform, float end, float duration) { return DoScale(transform, Vec2{end, end}, duration); }

Tween DoScaleX(Transform& transform, float x, float duration) {
    return Tween::To<float>(
        OwnerOf(transform), [&transform] { return transform.LocalScale().x; },
        [&transform](float v) { transform.SetLocalScale(Vec2{v, transform.LocalScale().y}); }, x, duration);
}

Tween DoScaleY(Transform& transform, float y, float duration) {
    return Tween::To<float>(
        OwnerOf(transform), [&transform] { return transform.LocalScale().y; },
        [&transform](float v) { transform.SetLocalScale(Vec2{transform.LocalScale().x, v}); }, y, duration);
}

Tween DoRotate(Transform& transform, float degrees, float duration, RotateMode mode) {
    return Rotation(transform, degrees, duration, mode, false);
}

Tween DoLocalRotate(Transform& transform, float degrees, float duration, RotateMode mode) {
    return Rotation(transform, degrees, duration, mode, true);
}

// Adds a parabola per hop to the straight path: 4f(1 - f) is 0 at both ends of a hop and 1 in the
// middle. With 2 hops, t = 0.25 is the top of the first at full height and t = 0.5 is back on the
// line. A count below 1 is treated as 1.
Tween DoJump(Transform& transform, Vec2 end, float height, int jumps, float duration) {
    Tween tween = DoMove(transform, end, duration);
    if (!tween.IsValid()) return tween;
    const float hops = static_cast<float>(std::max(jumps, 1));
    static_cast<Tweener<Vec2>*>(tween.Node().get())->SetEvaluator([height, hops](const Vec2& a, const Vec2& b, float t) {
        const float phase = t * hops;
        const float f = phase - std::floor(phase);
        return Vec2::Lerp(a, b, t) + Vec2{0.0f, height * 4.0f * f * (1.0f - f)};
    });
    // Linear progress makes all hops last equally long.
    return tween.SetEase(Ease::Linear);
}

// The offsets are added to the start position and the empty end value is ignored, so the transform
// finishes where it began. The points are drawn once, when the tween is built, and the evaluator
// shares them, so a repeat of the tween follows the same path.
Tween DoShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    Tween tween = Vec2Tween(
        OwnerOf(transform), [&transform] { return transform.LocalPosition(); },
        [&transform](Vec2 v) { transform.SetLocalPosition(v); }, {}, duration);
    if (!tween.IsValid()) return tween;
    auto points = ShakePoints(duration, strength, vibrato, randomness, fadeOut);
    static_cast<Tweener<Vec2>*>(tween.Node().get())->SetEvaluator([points](const Vec2& a, const Vec2&, float t) {
        return a + ShakeAt(*points, t);
    });
    return tween.SetEase(Ease::Linear);
}

Tween DoShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    Tween tween = Tween::To<float>(
        OwnerOf(transform), [&transform] { return transform.LocalRotation(); },
        [&transform](float v) { transform.SetLocalRotation(v); }, 0.0f, duration);
    if (!tween.IsValid()) return tween;
    auto points = ShakePoints(duration, strength, vibrato, randomness, fadeOut);
    // Only the x part of each offset is used, so strength is the largest swing in degrees, reached
    // when a point lies along the x axis.
    FloatNode(tween)->SetEvaluator([points](const float& a, const float&, float t) { return a + ShakeAt(*points, t).x; });
    return tween.SetEase(Ease::Linear);
}

// Offsets are added to the scale, not multiplied in: a strength of 0.5 on a scale of 1 can reach
// 0.5 or 1.5 on an axis. The two axes get different offsets, so the shape distorts as it shakes.
Tween DoShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    Tween tween = DoScale(transform, Vec2{}, duration);
    if (!tween.IsValid()) return tween;
    auto points = ShakePoints(duration, strength, vibrato, randomness, fadeOut);
    static_cast<Tweener<Vec2>*>(tween.Node().get())->SetEvaluator([points](const Vec2& a, const Vec2&, float t) {
        return a + ShakeAt(*points, t);
    });
    return tween.SetEase(Ease::Linear);
}

// The owner is null when the Tintable is not also an Object. The setter takes the current tint and
// swaps only its alpha, so colour changes made elsewhere during the fade survive.
Tween DoFade(Tintable& target, float alpha, float duration) {
    return Tween::To<float>(
        dynamic_cast<Object*>(&target), [&target] { return target.GetTint().a; },
        [&target](float a) { target.SetTint(target.GetTint().WithAlpha(a)); }, alpha, duration);
}

// Writes all channels including alpha, so it competes with a DoFade running on the same target.
Tween DoColor(Tintable& target, Color end, float duration) {
    return Tween::To<Color>(
        dynamic_cast<Object*>(&target), [&target] { return target.GetTint(); },
        [&target](Color c) { target.SetTint(c); }, end, duration);
}

// There is no owner here, so whatever the callback captures must outlive the tween; the overload
// below takes an owner.
Tween DoFloat(float from, float to, float duration, std::function<void(float)> onValue) {
    return Tween::Float(nullptr, from, to, duration, std::move(onValue));
}

Tween DoFloat(Object* owner, float from, float to, float duration, std::function<void(float)> onValue) {
    return Tween::Float(owner, from, to, duration, std::move(onValue));
}

}  // namespace gf
