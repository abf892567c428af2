/*
 * Sets up and animates a floating score label. Place has to come before StartAnimation, which
 * takes the label's current height as the start of its rise.
 */
#include "game/ui/score_text.h"

#include "engine/core/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace glintfall {

void ScoreText::Awake() {
    rect = gameObject().GetComponent<gf::RectTransform>();
    text = gameObject().GetComponent<gf::Text>();
}

void ScoreText::OnEnable() {
    if (text != nullptr) {
        text->color.a = 1.0f;
    }
}

void ScoreText::OnDisable() {
    // A pooled label must not carry old tweens into its next use, where they would go on moving
    // and fading it.
    rise.Kill();
    fade.Kill();
}

void ScoreText::SetScore(int score) {
    if (text != nullptr) {
        text->SetText("+" + std::to_string(score));
    }
}

void ScoreText::Place(gf::Vec2 anchoredPosition) {
    if (rect == nullptr) {
        return;
    }
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->anchoredPosition = anchoredPosition;
    rect->Refresh();
}

void ScoreText::StartAnimation() {
    rise.Kill();
    fade.Kill();
    if (rect == nullptr || text == nullptr) {
        return;
    }
    gf::RectTransform* moving = rect;
    const float startY = moving->anchoredPosition.y;
    rise = gf::DoFloat(moving, startY, startY + 150.0f, 1.0f, [moving](float y) { moving->anchoredPosition.y = y; })
               .SetEase(gf::Ease::SmoothStep);
    // The fade waits half a second and lasts half a second, so it ends together with the
    // one-second rise.
    fade = gf::DoFade(*text, 0.0f, 0.5f).SetDelay(0.5f).SetEase(gf::Ease::SmoothStep);
}

}  // namespace glintfall
