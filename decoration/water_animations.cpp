/*
 * Runs repeating show-and-hide cycles as chains of tweens, where the completion callback of one
 * step starts the next. OnEnable hides the picture and starts a random wait; the flowers then go
 * through ShowWaterFlowers, a fade and ShowParticles back to Wait, while the bubble repeats Cycle.
 * Each step stores its handle in the one m_tween, so OnDisable has a single tween to kill to break
 * the chain. The completion callbacks hold weak references and do nothing once the component is
 * gone.
 */
#include "decoration/water_animations.h"

#include "engine/core/game_object.h"

namespace glintfall {

namespace decor {
// Accepts null, so callers can pass the result of a weak reference's Get() straight in.
void SetAlpha(gf::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}
}  // namespace decor

void BaseWaterFlAnimations::OnEnable() {
    decor::SetAlpha(image.Get(), 0.0f);
    Wait(decor::Between(draw, minTimeToWait, maxTimeToWait), &BaseWaterFlAnimations::ShowWaterFlowers);
}

void BaseWaterFlAnimations::OnDisable() {
    m_tween.Kill();
    if (vFXController* p = particles.Get()) p->StopParticle();
}

// The call through the member pointer is still virtual, so a subclass that overrides the step gets
// its own version.
void BaseWaterFlAnimations::Wait(float seconds, void (BaseWaterFlAnimations::*next)()) {
    gf::WeakRef<BaseWaterFlAnimations> self = this;
    // An idle tween of nothing: the wait ends with the component and pauses with game time.
    m_tween = decor::Stepped(this, 0.0f, 1.0f, seconds, [](float) {}, [self, next] {
        if (BaseWaterFlAnimations* s = self.Get()) (s->*next)();
    });
}

void BaseWaterFlAnimations::Fade(float from, float to, std::function<void()> then) {
    gf::WeakRef<gf::Image> picture = image;
    m_tween = decor::Stepped(this, from, to, timeToChangeColor,
                             [picture](float a) { decor::SetAlpha(picture.Get(), a); }, std::move(then));
}

void BaseWaterFlAnimations::ShowWaterFlowers() {
    if (vFXController* p = particles.Get()) p->StopParticle();
    gf::WeakRef<BaseWaterFlAnimations> self = this;
    Fade(0.0f, 1.0f, [self] {
        if (BaseWaterFlAnimations* s = self.Get()) s->ShowParticles();
    });
}

void BaseWaterFlAnimations::ShowParticles() {
    if (vFXController* p = particles.Get()) p->StartParticle(true);
    gf::WeakRef<BaseWaterFlAnimations> self = this;
    // The sparkles started above run through the whole fade and stop when the picture has gone.
    Fade(1.0f, 0.0f, [self] {
        BaseWaterFlAnimations* s = self.Get();
        if (!s) return;
        if (vFXController* p = s->particles.Get()) p->StopParticle();
        // Later waits are one second longer than the first: with the defaults of 2 and 5, the
        // first lies between 2 and 5 seconds and the others between 3 and 6.
        s->Wait(decor::Between(s->draw, s->minTimeToWait, s->maxTimeToWait) + 1.0f,
                &BaseWaterFlAnimations::ShowWaterFlowers);
    });
}

// The second picture is hidden here and the first by the base, so neither shows before the first
// fade.
void waterLilyAnimation::OnEnable() {
    decor::SetAlpha(secondImage.Get(), 0.0f);
    BaseWaterFlAnimations::OnEnable();
}

// One tween drives both alphas, so the two pictures cannot drift apart. The base cycle calls this
// override when it fades in.
void waterLilyAnimation::Fade(float from, float to, std::function<void()> then) {
    gf::WeakRef<gf::Image> first = image;
    gf::WeakRef<gf::Image> second = secondImage;
    m_tween = decor::Stepped(
        this, from, to, timeToChangeColor,
        [first, second](float a) {
            decor::SetAlpha(first.Get(), a);
            decor::SetAlpha(second.Get(), a);
        },
        std::move(then));
}

void waterLilyAnimation::ShowParticles() {
    if (vFXController* p = particles.Get()) p->StartParticle(true);
    // Both pictures stay open while the sparkles play, then close.
    gf::WeakRef<waterLilyAnimation> self = this;
    // The hold lasts one and a half fades, 1.8 seconds with the default 1.2. Unlike in the base
    // class, the sparkles stop before the fade out begins.
    m_tween = decor::Stepped(this, 0.0f, 1.0f, timeToChangeColor * 1.5f, [](float) {}, [self] {
        waterLilyAnimation* s = self.Get();
        if (!s) return;
        if (vFXController* p = s->particles.Get()) p->StopParticle();
        s->Fade(1.0f, 0.0f, [self] {
            if (waterLilyAnimation* l = self.Get())
                l->Wait(decor::Between(l->draw, l->minTimeToWait, l->maxTimeToWait) + 1.0f,
                        &BaseWaterFlAnimations::ShowWaterFlowers);
        });
    });
}

void swampBubleAnimation::OnEnable() {
    decor::SetAlpha(image.Get(), 0.0f);
    gf::WeakRef<swampBubleAnimation> self = this;
    m_tween = decor::Stepped(this, 0, 1, decor::Between(draw, minTimeToWait, maxTimeToWait), [](float) {}, [self] {
        if (swampBubleAnimation* s = self.Get()) s->Cycle();
    });
}

void swampBubleAnimation::OnDisable() { m_tween.Kill(); }

void swampBubleAnimation::Cycle() {
    if (vFXController* p = particles.Get()) p->StopParticle();
    gf::Image* picture = image.Get();
    // Without a picture no further tween starts, so the cycle rests until the component is enabled
    // again.
    if (!picture) return;
    decor::SetAlpha(picture, 1.0f);
    gf::Transform& bubble = picture->transform();
    // Matches the tween's starting value. The picture has just become opaque, and without this it
    // could appear at the size it had when it last popped.
    bubble.SetLocalScale(0.1f);
    const float size = decor::Between(draw, minScaleSize, maxScaleSize);
    gf::WeakRef<swampBubleAnimation> self = this;
    gf::WeakRef<gf::Image> ref = picture;
    m_tween = decor::Stepped(
        this, 0.1f, size, decor::Between(draw, minTimeTOScale, maxTimeTOScale),
        [ref](float s) {
            if (gf::Image* i = ref.Get()) i->transform().SetLocalScale(s);
        },
        [self, ref] {
            swampBubleAnimation* s = self.Get();
            if (!s) return;
            // It pops.
            if (vFXController* p = s->particles.Get()) p->StartParticle(false);
            decor::SetAlpha(ref.Get(), 0.0f);
            // The wait replaces the finished swelling tween in m_tween, so OnDisable can still
            // cancel the next bubble.
            s->m_tween = decor::Stepped(s, 0, 1, decor::Between(s->draw, s->minTimeToWait, s->maxTimeToWait) + 1.0f,
                                        [](float) {}, [self] {
                                            if (swampBubleAnimation* b = self.Get()) b->Cycle();
                                        });
        });
}

}  // namespace glintfall
