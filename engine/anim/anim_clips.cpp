/*
 * Makes clips as functions that hold their settings by value and build fresh tweens each time they
 * are called on an object. Appended steps run one after another and take fractions of the duration
 * that add up to the whole, while joined ones run alongside. A clip starts from whatever pose the
 * object has at that moment, except Open, which sets its own.
 */
#include "engine/anim/anim_clips.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/tintable.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/canvas_group.h"

namespace gf {

AnimClip AnimClips::Pressed(float pressed, float duration, Vec2 rest) {
    return [=](GameObject& o) -> TweenHandle {
        Transform& t = o.transform();
        return Sequence::Create(&o)
            .Append(DoScale(t, rest * pressed, duration * 0.5f).SetEase(Ease::OutQuad))
            .Append(DoScale(t, rest, duration * 0.5f).SetEase(Ease::OutQuad));
    };
}

AnimClip AnimClips::Close(float duration) {
    return [=](GameObject& o) -> TweenHandle {
        Sequence s = Sequence::Create(&o).Append(DoScale(o.transform(), 0.0f, duration).SetEase(Ease::InBack));
        // A group fades the whole tree in one go; without one, each tint fades by itself.
        if (auto* group = o.GetComponent<CanvasGroup>()) return s.Join(DoFade(*group, 0.0f, duration).SetEase(Ease::InQuad));
        // Each fade is joined to the shrink and lasts as long, so the sequence still takes
        // `duration` however many tints there are.
        std::vector<Tintable*> tints;
        o.GetComponentsInChildren(tints);
        for (Tintable* tint : tints) s.Join(DoFade(*tint, 0.0f, duration).SetEase(Ease::InQuad));
        return s;
    };
}

AnimClip AnimClips::Open(float duration, Vec2 rest) {
    return [=](GameObject& o) -> TweenHandle {
        // Set while the clip is being built, before the tween exists, so the growth starts from
        // nothing whatever the scale was.
        o.transform().SetLocalScale(Vec2{});
        return DoScale(o.transform(), rest, duration).SetEase(Ease::OutBack);
    };
}

AnimClip AnimClips::Falling(float duration, Vec2 squash, Vec2 rest) {
    return [=](GameObject& o) -> TweenHandle {
        Transform& t = o.transform();
        // The squash is relative to `rest`: with rest {2, 2} the default {1.12, 0.86} becomes
        // {2.24, 1.72}.
        return Sequence::Create(&o)
            .Append(DoScale(t, squash.Scale(rest), duration * 0.4f).SetEase(Ease::OutQuad))
            .Append(DoScale(t, rest, duration * 0.6f).SetEase(Ease::OutBack));
    };
}

AnimClip AnimClips::Shake(float degrees, float duration) {
    return [=](GameObject& o) -> TweenHandle {
        Transform& t = o.transform();
        const float step = duration / 5.0f;
        Sequence s = Sequence::Create(&o);
        // By default five steps of 0.08 s turn to 12, -12, 6, -6 and 0 degrees; the final 0 is
        // what leaves the object upright.
        for (float angle : {degrees, -degrees, degrees * 0.5f, -degrees * 0.5f, 0.0f})
            s.Append(DoLocalRotate(t, angle, step).SetEase(Ease::InOutSine));
        return s;
    };
}

AnimClip AnimClips::Pulse(float scale, float period, Vec2 rest) {
    return [=](GameObject& o) -> TweenHandle {
        Transform& t = o.transform();
        // Ending on `rest` lets a repeat that begins there join up without a jump.
        return Sequence::Create(&o)
            .Append(DoScale(t, rest * scale, period * 0.5f).SetEase(Ease::InOutSine))
            .Append(DoScale(t, rest, period * 0.5f).SetEase(Ease::InOutSine));
    };
}

AnimClip AnimClips::Reset(float duration, Vec2 rest) {
    return [=](GameObject& o) -> TweenHandle {
        Transform& t = o.transform();
        // Rotation is reset along with scale, so this also straightens an object whose Shake was
        // cut short.
        return Sequence::Create(&o)
            .Append(DoScale(t, rest, duration).SetEase(Ease::OutQuad))
            .Join(DoLocalRotate(t, 0.0f, duration).SetEase(Ease::OutQuad));
    };
}

AnimClip AnimClips::Bounce(float scale, float duration, Vec2 rest) {
    return [=](GameObject& o) -> TweenHandle {
        Transform& t = o.transform();
        return Sequence::Create(&o)
            .Append(DoScale(t, rest * scale, duration * 0.35f).SetEase(Ease::OutQuad))
            .Append(DoScale(t, rest, duration * 0.65f).SetEase(Ease::OutBounce));
    };
}

}  // namespace gf
