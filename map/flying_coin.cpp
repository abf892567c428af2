/*
 * Runs two tween sequences on one coin: an endless idle loop that Start sets going, and a one-way
 * flight that Fly builds. Both drive the same transform and image, so Fly has to kill the idle
 * loop before its own tweens take over.
 */
#include "map/flying_coin.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/shortcuts.h"

namespace glintfall {

void FlyingCoin::Start() {
    gf::Transform& t = gameObject().transform();
    const gf::Vec2 home = t.LocalPosition();
    animSeq = gf::Sequence::Create(this);
    animSeq.Append(gf::DoLocalMoveY(t, home.y + 20.0f, 0.7f));  // 0.2 world units
    animSeq.Join(gf::DoScaleX(t, 0.8f, 0.3f));
    if (gf::Image* i = image.Get()) animSeq.Join(gf::DoColor(*i, gf::Color(1, 1, 0.8f, 1), 0.3f));
    // Appended, so it waits for the first 0.7 s move to end: one loop lasts 1.4 s, and the joined
    // scale and tint settle 0.3 s into their leg.
    animSeq.Append(gf::DoLocalMoveY(t, home.y, 0.7f));
    animSeq.Join(gf::DoScaleX(t, 1.0f, 0.3f));
    if (gf::Image* i = image.Get()) animSeq.Join(gf::DoColor(*i, gf::Color::White(), 0.3f));
    animSeq.SetLoops(-1, gf::LoopType::Restart);
}

void FlyingCoin::Fly(gf::Vec2 position) {
    animSeq.Kill();
    gf::Transform& t = gameObject().transform();
    gf::Sequence fly = gf::Sequence::Create(this);
    fly.Append(gf::DoMove(t, position, 1.0f));
    fly.Join(gf::DoScaleX(t, 1.0f, 0.3f));
    if (gf::Image* i = image.Get()) {
        fly.Join(gf::DoColor(*i, gf::Color::White(), 0.3f));
        fly.Append(gf::DoFade(*i, 0.0f, 0.3f));
    }
    // Flight and fade together take 1.3 s, well inside the 4 s after which this separate sequence
    // destroys the coin.
    gf::GameObject* self = &gameObject();
    gf::Sequence::Create(self).AppendInterval(4.0f).AppendCallback([self] { gf::Destroy(*self); });
    if (coinEffect) {
        gf::GameObject& effect = gf::Instantiate(coinEffect, gameObject().Parent());
        // The position is read while Fly runs, so the effect stands where the coin was tapped.
        effect.transform().SetPosition(t.Position());
        if (gf::ParticleSystem* p = effect.GetComponentInChildren<gf::ParticleSystem>()) p->Play();
        gf::GameObject* burst = &effect;
        gf::Sequence::Create(burst).AppendInterval(2.0f).AppendCallback([burst] { gf::Destroy(*burst); });
    }
}

}  // namespace glintfall
