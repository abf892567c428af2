/*
 * Drives the crow as a chain of tweens and delayed calls: an idle swing repeats until a tap, which
 * leads to a hop or to a knock-down, and a knock-down runs on through fall, coin flight and payout
 * to the removal of the bird. Two flags steer the chain: cliked is set from the start of a hop
 * until shortly after landing, and dead is set once and shuts out later taps and swings. The idle
 * swing is held in animationSeq, while hop, fall and coin flight take turns in m_move. Callbacks
 * inside the tweens go through weak references because the bird may be gone when they run.
 */
#include "decoration/crow_animation.h"

#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "core/sound_manager.h"
#include "decoration/rules/crow_rules.h"
#include "economy/coins_system.h"
#include "engine/core/engine.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "services/ads_manager.h"

namespace glintfall {

namespace {

void Play(const std::string& name) {
    // An empty name means silence, so clearing one of the sound fields mutes that step.
    if (SoundManager* sound = SoundManager::instance.Get(); sound && !name.empty()) sound->PlaySound(name);
}

}  // namespace

// Static and stored under one Prefs key, so the count is shared by all crows and outlasts the bird
// that raised it; it reads 0 until a value is stored.
int crowAnimation::CrowCounter() { return Prefs().GetInt(CrowRules::kCounterKey, 0); }

void crowAnimation::SetCrowCounter(int value) { Prefs().SetInt(CrowRules::kCounterKey, value); }

void crowAnimation::OnEnable() {
    coinPositionToMove = gf::TheWorld().Find(kCoinsBarPath);
    if (gf::GameObject* c = coin.Get()) c->SetActive(false);
    // OnDisable kills the swing, so enabling has to start a new one.
    if (!dead && !cliked) Wiggle(true);
}

void crowAnimation::OnDisable() { animationSeq.Kill(); }

// Local positions can be mixed here because the markers share the bird's parent. Without a marker
// the bird's own position comes back, so the move stays in place instead of heading for the
// origin.
gf::Vec2 crowAnimation::MarkerPosition(const gf::WeakRef<gf::GameObject>& marker) const {
    const gf::GameObject* m = marker.Get();
    return m ? m->transform().LocalPosition() : transform().LocalPosition();
}

// One leg of the idle swing. It starts from the current angle, so a restart does not snap, and its
// completion starts the opposite leg: with the defaults to -6 degrees, then 6, then -6, each leg
// lasting a newly drawn 1 to 4 seconds.
void crowAnimation::Wiggle(bool toMin) {
    const float from = transform().LocalRotation();
    const float to = toMin ? minZRotation : maxZRotation;
    gf::WeakRef<crowAnimation> self = this;
    animationSeq = decor::Stepped(
        this, from, to, decor::Between(draw, minTimeToWait, maxTimeToWait),
        [self](float degrees) {
            if (crowAnimation* crow = self.Get()) crow->transform().SetLocalRotation(degrees);
        },
        [self, toMin] {
            if (crowAnimation* crow = self.Get(); crow && !crow->dead && !crow->cliked) crow->Wiggle(!toMin);
        });
}

void crowAnimation::OnClick() {
    // A second knock-down would pay the coin twice.
    if (dead) return;
    Play(soundName);
    const float chance = CrowRules::Chance(draw);
    if (!CrowRules::KnocksDown(chance, cliked)) {
        // Already in the air: the hop under way goes on.
        if (!cliked) Jump();
        return;
    }
    Play(soundNameCrowHit);
    if (UiParticles* particles = hitParticles.Get()) particles->Play();
    animationSeq.Kill();
    // Set before the delay, so that taps during these 0.3 seconds are ignored and a hop that ends
    // meanwhile does not restart the swing.
    dead = true;
    Invoke([this] { Fall(); }, 0.3f);
}

// Up and back takes jumpTime each way, 0.4 seconds by default. With the 0.5 second rest after it,
// cliked stays true for about 0.9 seconds, and taps in that time start no second hop.
void crowAnimation::Jump() {
    cliked = true;
    animationSeq.Kill();
    gf::WeakRef<crowAnimation> self = this;
    gf::Sequence hop = gf::Sequence::Create();
    hop.Append(gf::DoLocalMove(transform(), MarkerPosition(jumpPositionGO), jumpTime))
        .Append(gf::DoLocalMove(transform(), MarkerPosition(defaultPositionGO), jumpTime))
        .AppendCallback([self] {
            crowAnimation* crow = self.Get();
            if (!crow) return;
            gf::Vec2 scale = crow->transform().LocalScale();
            // Mirroring x makes the bird face the other way after each hop; the next hop turns it
            // back.
            crow->transform().SetLocalScale(gf::Vec2{-scale.x, scale.y});
            crow->Invoke(
                [self] {
                    crowAnimation* c = self.Get();
                    // The bird may have been knocked down during the rest and must not start
                    // swinging again.
                    if (!c || c->dead) return;
                    c->cliked = false;
                    c->Wiggle(true);
                },
                0.5f);
        })
        .SetLink(this);
    m_move = hop;
}

void crowAnimation::Fall() {
    // A hop may still be running and would compete with the fall for the bird's position.
    m_move.Kill();
    gf::WeakRef<crowAnimation> self = this;
    gf::Sequence fall = gf::Sequence::Create();
    // Turn and drop run together, but their times are drawn separately, so one can end before the
    // other. Then the picture blinks off, on and off at 0.2 second intervals before the coin
    // appears. The bird's object stays alive though invisible, because this component still has to
    // run the coin's flight and the payout.
    fall.Append(gf::DoLocalRotate(transform(), 180.0f, decor::Between(draw, minTimeToFall, maxTimeFall)))
        .Join(gf::DoLocalMove(transform(), MarkerPosition(dropPositionGO), decor::Between(draw, minTimeToFall, maxTimeFall)))
        .AppendCallback([self] { if (crowAnimation* c = self.Get()) c->SetAlpha(0.0f); })
        .AppendInterval(0.2f)
        .AppendCallback([self] { if (crowAnimation* c = self.Get()) c->SetAlpha(1.0f); })
        .AppendInterval(0.2f)
        .AppendCallback([self] { if (crowAnimation* c = self.Get()) c->SetAlpha(0.0f); })
        .AppendInterval(0.2f)
        .AppendCallback([self] { if (crowAnimation* c = self.Get()) c->DropCoin(); })
        .SetLink(this);
    m_move = fall;
}

void crowAnimation::SetAlpha(float alpha) {
    if (gf::Image* image = gameObject().GetComponent<gf::Image>()) {
        gf::Color c = image->color;
        c.a = alpha;
        image->color = c;
    }
}

void crowAnimation::DropCoin() {
    gf::GameObject* c = coin.Get();
    if (!c) {
        // With no coin to show, the payout follows at once.
        CollectCoin();
        return;
    }
    c->SetActive(true);
    if (gf::Image* image = c->GetComponent<gf::Image>()) image->color.a = 1.0f;
    Play(coinsDropSound);
    // The coin starts where the crow fell and hops to a point near it.
    c->transform().SetPosition(transform().Position());
    // Read after the world position is set, so it is the fallen bird's place in the coin's own
    // parent space.
    const gf::Vec2 start = c->transform().LocalPosition();
    // Each axis shifts by up to 120 units: from (30, -150), draws of 0.75 and 0.5 give shifts of
    // 60 and 0, so the coin lands at (90, -150).
    const gf::Vec2 landing{start.x + decor::Between(draw, -120.0f, 120.0f), start.y + decor::Between(draw, -120.0f, 120.0f)};
    gf::WeakRef<crowAnimation> self = this;
    gf::WeakRef<gf::GameObject> coinRef = c;
    gf::Sequence flight = gf::Sequence::Create();
    // The jump takes a world position, while the landing point was worked out in the parent's
    // space. Without a parent the two are the same.
    const gf::Vec2 landingWorld = c->Parent() ? c->Parent()->transform().TransformPoint(landing) : landing;
    flight.Append(gf::DoJump(c->transform(), landingWorld, 60.0f, 2, 0.7f))
        .AppendCallback([self, coinRef] {
            crowAnimation* crow = self.Get();
            gf::GameObject* coinObject = coinRef.Get();
            if (!crow || !coinObject) return;
            // Without a coins bar the coin simply rises 400 units from where it landed.
            gf::Vec2 target = coinObject->transform().Position() + gf::Vec2{0, 400.0f};
            if (gf::GameObject* bar = crow->coinPositionToMove.Get()) target = bar->transform().Position();
            crow->m_move = gf::DoMove(coinObject->transform(), target, 0.5f)
                               .SetLink(crow)
                               .OnComplete([self] { if (crowAnimation* c2 = self.Get()) c2->CollectCoin(); });
        })
        .SetLink(this);
    m_move = flight;
}

void crowAnimation::CollectCoin() {
    Play(coinsCollectSound);
    if (UiParticles* particles = coinParticles.Get()) particles->Play();
    // Hidden by alpha and left active, since the burst just started is a child of the coin in
    // AddCrow's layout.
    if (gf::GameObject* c = coin.Get())
        if (gf::Image* image = c->GetComponent<gf::Image>()) image->color.a = 0.0f;
    // The counter and the coins are written in this one frame, so they are committed together.
    const CrowRules::Payout payout = CrowRules::AfterKnockDown(CrowCounter());
    SetCrowCounter(payout.counter);
    GlintfallManager* manager = GlintfallManager::instance.Get();
    if (CoinsSystem* coins = manager ? manager->coinsSystem : nullptr)
        coins->BuyCoins(CrowRules::kCoinsPerCrow);
    else
        gf::Log::Error("crowAnimation: no coins system for the crow's coin");
    if (payout.showAd) AdsManager::Instance().ShowInterstitial();
    // Only the bird's own object goes; its holder, markers and coin are separate objects.
    Invoke([this] { gf::Destroy(gameObject()); }, 0.7f);
}

}  // namespace glintfall
