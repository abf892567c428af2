/*
 * Drives small decorative animations, each as a chain of tweens whose completion callback starts
 * the next step. A component keeps just its current tween in m_tween, so killing that handle on
 * disable stops the whole chain. Callbacks reach their component or picture through weak
 * references and do nothing once it is gone. Eyes, candle, doll and lens loop from OnEnable, while
 * the text types itself once from Start.
 */
#include "decoration/ambient_animations.h"

#include <cmath>

#include "decoration/water_animations.h"
#include "engine/core/game_object.h"

namespace glintfall {

namespace {
// A tween with an empty step serves as a timer, so a wait can be killed through the same handle as
// a visible animation.
gf::Tween Pause(gf::Object* owner, float seconds, std::function<void()> then) {
    return decor::Stepped(owner, 0, 1, seconds, [](float) {}, std::move(then));
}
}  // namespace

void eyesAnimation::OnEnable() {
    decor::SetAlpha(image.Get(), 0.0f);
    WaitThen(&eyesAnimation::Show);
}

// The member pointer names the phase after the wait, which lets Show and Hide share this one timer
// and alternate.
void eyesAnimation::WaitThen(void (eyesAnimation::*next)()) {
    gf::WeakRef<eyesAnimation> self = this;
    m_tween = Pause(this, decor::Between(draw, minTimeToWait, maxTimeToWait), [self, next] {
        if (eyesAnimation* s = self.Get()) (s->*next)();
    });
}

void eyesAnimation::Show() {
    gf::Image* picture = image.Get();
    // Without a picture no further tween is started, so the cycle rests until the next enable.
    if (!picture) return;
    if (!eyesSprites.empty()) {
        size_t pick = static_cast<size_t>(decor::Between(draw, 0.0f, static_cast<float>(eyesSprites.size())));
        // The draw may land on the upper end: with four sprites 3.7 picks index 3, while 4.0 would
        // pick 4 and is pulled back to 3.
        if (pick >= eyesSprites.size()) pick = eyesSprites.size() - 1;
        picture->SetSprite(eyesSprites[pick]);
    }
    gf::WeakRef<eyesAnimation> self = this;
    gf::WeakRef<gf::Image> ref = picture;
    m_tween = decor::Stepped(this, 0.0f, 1.0f, timeToChangeColor, [ref](float a) { decor::SetAlpha(ref.Get(), a); },
                             [self] {
                                 if (eyesAnimation* s = self.Get()) s->WaitThen(&eyesAnimation::Hide);
                             });
}

void eyesAnimation::Hide() {
    gf::WeakRef<eyesAnimation> self = this;
    gf::WeakRef<gf::Image> ref = image;
    m_tween = decor::Stepped(this, 1.0f, 0.0f, timeToChangeColor, [ref](float a) { decor::SetAlpha(ref.Get(), a); },
                             [self] {
                                 if (eyesAnimation* s = self.Get()) s->WaitThen(&eyesAnimation::Show);
                             });
}

void candlelightsAnimation::Start() {}

void candlelightsAnimation::OnEnable() {
    // The rest pose is taken on the first enable only. A disable in mid-flicker leaves the flame
    // moved and scaled, and reading it again would make that pose the new rest.
    if (!m_started) {
        m_started = true;
        m_rest = transform().LocalPosition();
        m_restScale = transform().LocalScale();
    }
    gf::WeakRef<candlelightsAnimation> self = this;
    m_tween = Pause(this, decor::Between(draw, minTimeToWait, maxTimeToWait), [self] {
        if (candlelightsAnimation* s = self.Get()) s->Flicker();
    });
}

// Scale and a fading shake in one stepped tween: strength 5, vibrato 10, randomness 90 degrees.
void candlelightsAnimation::Scale(float from, float to, std::function<void()> then) {
    gf::WeakRef<candlelightsAnimation> self = this;
    // The angle lives on the heap because it must carry over from step to step, and a non-mutable
    // lambda cannot change its own copy. Each step turns it by 90 to 270 degrees, so the flame is
    // thrown roughly to the opposite side.
    auto angle = std::make_shared<float>(decor::Between(draw, 0.0f, 6.2831853f));
    m_tween = decor::Stepped(
        this, 0.0f, 1.0f, timeTOScale,
        [self, from, to, angle](float t) {
            candlelightsAnimation* s = self.Get();
            if (!s) return;
            // Halfway through a shrink from 1.5 to 0.3, k is 0.9 and the shake strength is 2.5.
            // Both work from the stored rest pose, so errors do not add up over the cycles.
            const float k = from + (to - from) * t;
            s->transform().SetLocalScale(gf::Vec2{s->m_restScale.x * k, s->m_restScale.y * k});
            *angle += 3.1415927f + decor::Between(s->draw, -1.5707963f, 1.5707963f);
            const float strength = 5.0f * (1.0f - t);
            s->transform().SetLocalPosition(
                gf::Vec2{s->m_rest.x + std::cos(*angle) * strength, s->m_rest.y + std::sin(*angle) * strength});
        },
        std::move(then));
}

// One flicker shrinks, flares up, then waits and calls itself again. The flame waits at 1.5 times
// its rest scale, the size from which the next shrink starts.
void candlelightsAnimation::Flicker() {
    gf::WeakRef<candlelightsAnimation> self = this;
    Scale(1.5f, 0.3f, [self] {
        candlelightsAnimation* s = self.Get();
        if (!s) return;
        s->Scale(0.3f, 1.5f, [self] {
            candlelightsAnimation* c = self.Get();
            if (!c) return;
            c->transform().SetLocalPosition(c->m_rest);
            c->m_tween = Pause(c, decor::Between(c->draw, c->minTimeToWait, c->maxTimeToWait), [self] {
                if (candlelightsAnimation* n = self.Get()) n->Flicker();
            });
        });
    });
}

// Starting from the present rotation lets a doll that was disabled in mid-swing go on without a
// jump. Each swing draws its own duration, so the rhythm stays uneven.
void voodoothingAnimation::Rock(bool toMin) {
    gf::WeakRef<voodoothingAnimation> self = this;
    m_tween = decor::Stepped(
        this, transform().LocalRotation(), toMin ? minZRotation : maxZRotation,
        decor::Between(draw, minTimeToWait, maxTimeToWait),
        [self](float degrees) {
            if (voodoothingAnimation* s = self.Get()) s->transform().SetLocalRotation(degrees);
        },
        [self, toMin] {
            if (voodoothingAnimation* s = self.Get()) s->Rock(!toMin);
        });
}

void LensAnimation::OnEnable() {
    // Enabling again replaces the spots instead of adding three more.
    spots.clear();
    for (int i = 0; i < 3; ++i)
        spots.push_back(gf::Vec2{std::floor(decor::Between(draw, 80.0f, 121.0f)),
                                 std::floor(decor::Between(draw, 15.0f, 35.0f))});
    Go(0, 1);
}

// Turning at the ends visits the indexes 0, 1, 2, 1, 0, 1 and so on. This needs at least two
// spots: with one, the turn at the end would step to index -1.
void LensAnimation::Go(size_t index, int direction) {
    const gf::Vec2 from = transform().LocalPosition();
    const gf::Vec2 to = spots[index];
    size_t next = index;
    int turn = direction;
    if (direction > 0 && index + 1 >= spots.size()) turn = -1;
    if (direction < 0 && index == 0) turn = 1;
    next = static_cast<size_t>(static_cast<int>(index) + turn);
    gf::WeakRef<LensAnimation> self = this;
    m_tween = decor::Stepped(
        this, 0.0f, 1.0f, 1.0f,
        [self, from, to](float t) {
            if (LensAnimation* s = self.Get())
                s->transform().SetLocalPosition(gf::Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        },
        [self, next, turn] {
            if (LensAnimation* s = self.Get()) s->Go(next, turn);
        });
}

// Bytes of the form 10xxxxxx continue a character and are skipped, so a two-byte "é" counts once.
size_t Utf8Length(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The cut falls where the next character begins, so none is split: two characters of "né!" are
// three bytes. A count at or above the length returns the whole text.
std::string Utf8Prefix(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == count) return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

void DotsTextAnimation::Start() {
    gf::Text* label = gameObject().GetComponent<gf::Text>();
    if (!label) return;
    // The text must be copied before the label is blanked, as the tween cuts its prefixes from
    // this copy.
    const std::string full = label->text();
    const size_t length = Utf8Length(full);
    label->SetText("");
    gf::WeakRef<gf::Text> ref = label;
    // The small addition keeps a value such as 2.9999 from being cut down to 2 when 3 is meant.
    m_tween = decor::Stepped(this, 0.0f, static_cast<float>(length), duration, [ref, full](float shown) {
        if (gf::Text* t = ref.Get()) t->SetText(Utf8Prefix(full, static_cast<size_t>(shown + 0.001f)));
    });
    // Linear easing keeps the typing even: ten characters over two seconds appear 0.2 seconds
    // apart.
    m_tween.Node()->ease = gf::Ease::Linear;
}

}  // namespace glintfall
