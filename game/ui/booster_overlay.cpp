/*
 * Fades the overlay by running one tween over the alpha of both groups, and keeps the object
 * inactive while it is not in use.
 */
#include "game/ui/booster_overlay.h"

#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas_group.h"

namespace glintfall {

void BoosterOverlay::Awake() {
    Apply(0.0f);
    SetBlocking(false);
    // Nothing to draw until it is needed.
    gameObject().SetActive(false);
}

void BoosterOverlay::Apply(float alpha) {
    if (panelGroup != nullptr) {
        panelGroup->alpha = alpha;
    }
    if (textGroup != nullptr) {
        textGroup->alpha = alpha;
    }
}

void BoosterOverlay::SetBlocking(bool blocking) {
    if (panelGroup != nullptr) {
        panelGroup->blocksRaycasts = blocking;
    }
    if (textGroup != nullptr) {
        textGroup->blocksRaycasts = blocking;
    }
}

gf::TweenHandle BoosterOverlay::FadeIn() {
    // Stops a fade out that is still running, which would otherwise switch the object off during
    // this fade in.
    fade.Kill();
    gameObject().SetActive(true);
    fade = gf::DoFloat(this, 0.0f, 1.0f, 0.4f, [this](float v) { Apply(v); })
               .SetEase(gf::Ease::Linear)
               .OnComplete([this] { SetBlocking(true); });
    return fade;
}

void BoosterOverlay::FadeOut() {
    fade.Kill();
    // Starts from the alpha reached so far: closing halfway through the fade in goes from 0.5 down
    // to 0, with no jump to full.
    const float from = panelGroup != nullptr ? panelGroup->alpha : 1.0f;
    fade = gf::DoFloat(this, from, 0.0f, 0.2f, [this](float v) { Apply(v); })
               .SetEase(gf::Ease::Linear)
               .OnComplete([this] {
                   // Taps stay blocked until the fade ends.
                   SetBlocking(false);
                   gameObject().SetActive(false);
               });
}

}  // namespace glintfall
