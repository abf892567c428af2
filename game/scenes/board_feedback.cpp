/*
 * Draws the short effects around a move: flights to the goal counters, gathering pieces, praise,
 * wobbles, and the freeze and shake of a blast. Flights and callouts live on the overlay canvas,
 * so Wire must come first or they do nothing; gathering ghosts live in the world. Tweens drive the
 * motion and hold weak references, because a piece or counter may be gone before its effect ends.
 * A blast slows the shared time scale, which Update restores after a count in real time and
 * OnDestroy restores if the component goes first.
 */
#include "game/scenes/board_feedback.h"

#include <algorithm>
#include <cmath>

#include "core/prefs.h"
#include "core/ui_factory.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/goal_ui_element.h"
#include "core/localization_manager.h"

namespace glintfall {

namespace {

constexpr float kFlightTime = 0.55f;
constexpr int kTrail = 3;
// Seconds between one copy and the next. The third trails the lead by 0.135, so a flight is over
// 0.685 after its delay.
constexpr float kTrailLag = 0.045f;
constexpr float kIconSize = 64.0f;

gf::Vec2 Lerp(gf::Vec2 a, gf::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// A point of the arc from `a` to `b` that bows sideways and up, like a thrown piece.
gf::Vec2 Arc(gf::Vec2 a, gf::Vec2 b, float t) {
    const gf::Vec2 straight = Lerp(a, b, t);
    // The sine is 0 at both ends, so the path meets a and b exactly. A height difference of 400
    // gives a bow of 140 at the middle; the cap of 160 limits long flights.
    const float bow = std::sin(t * 3.14159265f) * std::min(160.0f, std::fabs(b.y - a.y) * 0.35f);
    // The bow goes away from the target's side: a target to the right bends the path left, by 84
    // for that bow of 140, and lifts it by 56.
    const float side = a.x < b.x ? -1.0f : 1.0f;
    return {straight.x + side * bow * 0.6f, straight.y + bow * 0.4f};
}

// Starts and ends with zero speed and passes 0.5 at the halfway point.
float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

void BoardFeedback::Wire(gf::Camera* sceneCamera, gf::Canvas* overlay) {
    camera = sceneCamera;
    canvas = overlay;
}

bool BoardFeedback::ReduceMotion() { return Prefs().GetInt(kReduceMotionKey, 0) == 1; }

gf::Vec2 BoardFeedback::ScreenToCanvas(gf::Vec2 screen) const {
    gf::Canvas* c = canvas.Get();
    if (c == nullptr) return screen;
    return gf::EnsureRectTransform(c->gameObject()).ScreenToLocalPoint(screen);
}

gf::Vec2 BoardFeedback::WorldToCanvas(gf::Vec2 world) const {
    gf::Camera* cam = camera.Get();
    // World points go through the screen to reach canvas units. Without a camera the point is used
    // as if it were a screen point already.
    return ScreenToCanvas(cam != nullptr ? cam->WorldToScreenPoint(world) : world);
}

void BoardFeedback::FlyToGoal(const gf::Sprite& picture, gf::Vec2 from, GoalUiElement& goal, float delay) {
    gf::Canvas* c = canvas.Get();
    if (c == nullptr || goal.image == nullptr) return;
    const gf::Vec2 start = WorldToCanvas(from);
    const gf::Vec2 end = ScreenToCanvas(goal.image->rectTransform().ScreenRect().Center());
    // The counter's drawn size includes its scale. A picture 50 wide at scale 0.4 would give 20,
    // so the floor of 24 applies and the piece stays visible on landing.
    const float endSize = std::max(24.0f, goal.image->rectTransform().Size().x * goal.image->transform().LocalScale().x);
    gf::WeakRef<GoalUiElement> target(&goal);
    // The piece, then a trail of fainter, smaller copies a little behind it.
    for (int k = 0; k <= kTrail; ++k) {
        gf::GameObject& flyer = c->gameObject().CreateChild(k == 0 ? "GoalFlyer" : "GoalFlyerTrail");
        gf::Image& image = ui::AddImage(c->gameObject(), "Icon", "", start, {kIconSize, kIconSize});
        image.gameObject().SetParent(&flyer, false);
        image.SetSprite(picture);
        image.raycastTarget = false;
        ui::Place(flyer, start, {kIconSize, kIconSize});
        gf::EnsureRectTransform(image.gameObject()).anchoredPosition = {0, 0};
        // The copies fade to 0.42, 0.29 and 0.16 and shrink to 0.68, 0.56 and 0.44. Raising kTrail
        // past 4 would make the fade negative.
        const float fade = k == 0 ? 1.0f : 0.55f - 0.13f * static_cast<float>(k);
        const float shrink = k == 0 ? 1.0f : 0.8f - 0.12f * static_cast<float>(k);
        // Invisible until its tween first runs, so a delayed copy does not sit at the start point
        // in view.
        image.color.a = 0.0f;
        gf::WeakRef<gf::GameObject> ref(&flyer);
        gf::WeakRef<gf::Image> picRef(&image);
        const bool lead = k == 0;
        gf::DoFloat(&flyer, 0.0f, 1.0f, kFlightTime, [=](float t) {
            gf::GameObject* f = ref.Get();
            gf::Image* pic = picRef.Get();
            if (f == nullptr || pic == nullptr) return;
            const float e = EaseInOut(t);
            gf::EnsureRectTransform(*f).anchoredPosition = Arc(start, end, e);
            // Halfway to a counter of size 40 the lead measures 52 and the first copy about 35.
            const float size = (kIconSize + (endSize - kIconSize) * e) * shrink;
            gf::EnsureRectTransform(*f).sizeDelta = {size, size};
            gf::EnsureRectTransform(pic->gameObject()).sizeDelta = {size, size};
            pic->color.a = fade;
        })
            .SetDelay(delay + kTrailLag * static_cast<float>(k))
            .OnComplete([ref, target, lead] {
                // One collected piece bumps the counter once, although four objects arrive.
                if (lead) {
                    if (GoalUiElement* g = target.Get()) g->Bump();
                }
                if (gf::GameObject* f = ref.Get()) gf::Destroy(*f);
            });
    }
}

void BoardFeedback::GatherInto(const gf::Sprite& picture, gf::Vec2 from, gf::Vec2 to, int sortingOrder) {
    gf::GameObject& ghost = gf::TheWorld().CreateObject("Gathering");
    ghost.transform().SetPosition(from);
    auto& sprite = ghost.AddComponent<gf::SpriteRenderer>();
    sprite.SetSprite(picture);
    sprite.SetSortingLayerName("Game");
    sprite.sortingOrder = sortingOrder;
    gf::WeakRef<gf::GameObject> ref(&ghost);
    const float time = 0.26f;
    gf::DoMove(ghost.transform(), to, time).SetEase(gf::Ease::InQuad).SetLink(&ghost);
    gf::DoScale(ghost.transform(), 0.45f, time).SetEase(gf::Ease::InQuad).SetLink(&ghost);
    // The three tweens last equally long, so the ghost is destroyed when it has arrived, at 0.15
    // opacity.
    gf::DoFade(sprite, 0.15f, time).SetEase(gf::Ease::InQuad).SetLink(&ghost).OnComplete([ref] {
        if (gf::GameObject* g = ref.Get()) gf::Destroy(*g);
    });
}

void BoardFeedback::Callout(const std::string& key, gf::Vec2 atWorld) {
    gf::Canvas* c = canvas.Get();
    if (c == nullptr || key.empty()) return;
    // One callout at a time: a newer one replaces what is still showing.
    if (gf::GameObject* old = c->gameObject().FindChild("Callout")) gf::Destroy(*old);
    // Across the middle of the board at the height of the move, never cut by the screen's edges.
    gf::Vec2 at = WorldToCanvas(atWorld);
    at.x = 0.0f;
    at.y = std::clamp(at.y, -320.0f, 320.0f);
    gf::Text& text = ui::AddText(c->gameObject(), "Callout", LocalizationManager::Instance().GetTranslation(key), at,
                                 {520, 110}, ui::TextStyle{72, gf::Color::Hex(0xffd27a), gf::TextAnchor::MiddleCenter, true});
    text.wrapping = false;
    gf::GameObject& object = text.gameObject();
    object.transform().SetLocalScale(0.3f);
    object.transform().SetLocalRotation(-6.0f);
    gf::WeakRef<gf::GameObject> ref(&object);
    gf::DoScale(object.transform(), 1.0f, 0.28f).SetEase(gf::Ease::OutBack).SetLink(&object);
    gf::DoLocalMoveY(object.transform(), at.y + 70.0f, 1.0f).SetEase(gf::Ease::OutCubic).SetLink(&object);
    // The fade ends at 1.05 seconds, just after the rise ends at 1.0, so removing the text here
    // cuts no movement short.
    gf::DoFade(text, 0.0f, 0.35f).SetDelay(0.7f).SetLink(&object).OnComplete([ref] {
        if (gf::GameObject* o = ref.Get()) gf::Destroy(*o);
    });
}

void BoardFeedback::Impact(float strength) {
    if (ReduceMotion()) return;
    // A freeze of a few frames sells the weight of the blast; the shake carries it out.
    hitStopLeft = std::max(hitStopLeft, std::min(0.12f, 0.05f + 0.025f * strength));
    gf::Time().SetTimeScale(0.05f);
    gf::Camera* cam = camera.Get();
    if (cam == nullptr) return;
    // The rest position is taken while no shake runs. Reading it during one would store a shaken
    // offset, and the camera would drift with each overlapping blast.
    if (!shaking) cameraRest = cam->transform().Position();
    shake.Kill();
    // A new shake starts from rest, not from wherever the stopped one left the camera.
    cam->transform().SetPosition(cameraRest);
    shaking = true;
    // The swing is a share of the view's size, so it looks alike at different zooms: 0.032 for
    // strength 1, capped at 0.06 from strength 3.8 on.
    const float units = cam->orthographicSize * std::min(0.06f, 0.022f + 0.01f * strength);
    gf::WeakRef<gf::Camera> ref(cam);
    const gf::Vec2 rest = cameraRest;
    shake = gf::DoShakePosition(cam->transform(), 0.32f + 0.06f * strength, units, 22)
                .SetUpdate(true)
                .SetLink(cam)
                .OnComplete([this, ref, rest] {
                    if (gf::Camera* c = ref.Get()) c->transform().SetPosition(rest);
                    shaking = false;
                });
}

void BoardFeedback::Wobble(gf::GameObject& piece) {
    // A quick shake of the head: three swings that die away.
    gf::WeakRef<gf::GameObject> ref(&piece);
    gf::DoFloat(&piece, 0.0f, 1.0f, 0.32f, [ref](float t) {
        if (gf::GameObject* p = ref.Get()) {
            // The swings peak near 10, -6 and 2 degrees, as the last factor shrinks to 0 with
            // time.
            p->transform().SetLocalRotation(12.0f * std::sin(t * 3.0f * 3.14159265f) * (1.0f - t));
        }
    }).OnComplete([ref] {
        if (gf::GameObject* p = ref.Get()) p->transform().SetLocalRotation(0.0f);
    });
}

void BoardFeedback::Update() {
    if (hitStopLeft <= 0.0f) return;
    // Unscaled time is needed because the freeze slows scaled time to a twentieth: 0.12 seconds
    // would last 2.4.
    hitStopLeft -= gf::Time().UnscaledDeltaTime();
    if (hitStopLeft <= 0.0f) gf::Time().SetTimeScale(1.0f);
    else gf::Time().WakeWithin(gf::SecondsToTicks(hitStopLeft));
}

void BoardFeedback::OnDestroy() {
    // Never leave the game slowed down behind a scene change.
    if (hitStopLeft > 0.0f) gf::Time().SetTimeScale(1.0f);
    hitStopLeft = 0.0f;
    // The shake's completion callback uses this component, so the tween must not outlive it.
    shake.Kill();
}

}  // namespace glintfall
