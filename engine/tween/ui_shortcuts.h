#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace gf {

class CanvasGroup;
class Image;
class RectTransform;

// Interface tweens; each ends with the component it animates.
Tween DoAnchorPos(RectTransform& rect, Vec2 end, float duration);
Tween DoAnchorPosX(RectTransform& rect, float x, float duration);
Tween DoAnchorPosY(RectTransform& rect, float y, float duration);
Tween DoSizeDelta(RectTransform& rect, Vec2 end, float duration);
Tween DoFillAmount(Image& image, float end, float duration);
Tween DoFade(CanvasGroup& group, float alpha, float duration);

}  // namespace gf
