/*
 * Throws a burst of coin images from the object's centre each time it is enabled. Every coin is a
 * child with its own sequence of rise, fall, spin and fade, and destroys itself at the end, so
 * nothing has to be cleaned up on disabling or counted between bursts. With a count of zero or
 * less nothing is created.
 */
#include "roulette/coin_fountain.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random.h"

namespace glintfall {

void CoinFountain::OnEnable() {
    gf::Random& random = gf::Random::Default();
    for (int i = 0; i < count; ++i) {
        gf::GameObject& coin = gameObject().CreateChild("Coin");
        gf::RectTransform& rect = gf::EnsureRectTransform(coin);
        rect.sizeDelta = {size, size};
        rect.anchoredPosition = {0.0f, 0.0f};
        gf::Image& image = coin.AddComponent<gf::Image>();
        image.SetSprite(picture);
        image.preserveAspect = true;
        image.raycastTarget = false;
        // Spread evenly left to right with a little jitter, so the fountain never leans to one side.
        const float side = (static_cast<float>(i) + random.Range(0.0f, 1.0f)) / static_cast<float>(count) * 2.0f - 1.0f;
        // The first of 14 coins with jitter 0.5 gets side 0.5 / 14 × 2 - 1 = -0.93, so with a
        // spread of 220 it lands about 204 to the left.
        const float x = side * spread;
        const float peak = height * random.Range(0.55f, 1.0f);
        const float fall = -height * random.Range(0.3f, 0.6f);
        // Rising takes 40% of the time: 0.36 s of 0.9 s, leaving 0.54 s for the fall.
        const float up = duration * 0.4f;
        gf::WeakRef<gf::GameObject> coinRef(coin);
        // The inserted spin and fade run alongside the two moves. The fade starts at 0.54 s and
        // lasts 0.36 s, ending together with the fall at 0.9 s.
        gf::Sequence::Create(&coin)
            .Append(gf::DoAnchorPos(rect, {x * 0.6f, peak}, up).SetEase(gf::Ease::OutQuad))
            .Append(gf::DoAnchorPos(rect, {x, fall}, duration - up).SetEase(gf::Ease::InQuad))
            .Insert(0.0f, gf::DoLocalRotate(coin.transform(), random.Range(-540.0f, 540.0f), duration,
                                            gf::RotateMode::FastBeyond360))
            .Insert(duration * 0.6f, gf::DoFade(image, 0.0f, duration * 0.4f))
            .OnComplete([coinRef] {
                if (gf::GameObject* c = coinRef.Get()) gf::Destroy(*c);
            });
    }
}

}  // namespace glintfall
