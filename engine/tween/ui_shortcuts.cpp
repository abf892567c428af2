/*
 * Builds tweens on interface components by giving Tween::To the component, a getter, a setter, an
 * end value and a duration. The lambdas hold a reference to the component, not a copy, so they
 * must not run once it is destroyed.
 */
#include "engine/tween/ui_shortcuts.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace gf {

Tween DoAnchorPos(RectTransform& rect, Vec2 end, float duration) {
    return Tween::To<Vec2>(
        &rect, [&rect] { return rect.anchoredPosition; }, [&rect](Vec2 v) { rect.anchoredPosition = v; }, end, duration);
}

// Writes x alone, so it can run beside a tween of y on the same rectangle.
Tween DoAnchorPosX(RectTransform& rect, float x, float duration) {
    return Tween::To<float>(
        &rect, [&rect] { return rect.anchoredPosition.x; }, [&rect](float v) { rect.anchoredPosition.x = v; }, x, duration);
}

Tween DoAnchorPosY(RectTransform& rect, float y, float duration) {
    return Tween::To<float>(
        &rect, [&rect] { return rect.anchoredPosition.y; }, [&rect](float v) { rect.anchoredPosition.y = v; }, y, duration);
}

Tween DoSizeDelta(RectTransform& rect, Vec2 end, float duration) {
    return Tween::To<Vec2>(
        &rect, [&rect] { return rect.sizeDelta; }, [&rect](Vec2 v) { rect.sizeDelta = v; }, end, duration);
}

Tween DoFillAmount(Image& image, float end, float duration) {
    // An ease may overshoot, so the setter clamps: 1.1 is stored as 1.
    return Tween::To<float>(
        &image, [&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = Clamp01(v); }, end, duration);
}

Tween DoFade(CanvasGroup& group, float alpha, float duration) {
    return Tween::To<float>(
        &group, [&group] { return group.alpha; }, [&group](float v) { group.alpha = v; }, alpha, duration);
}

}  // namespace gf
