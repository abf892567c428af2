/*
 * Switches an image between two sprites, either by flipping the one it shows or by setting a given
 * state.
 */
#include "core/sprite_swapper.h"

#include "engine/core/game_object.h"

namespace glintfall {

void SpriteSwapper::Awake() { image = gameObject().GetComponent<gf::Image>(); }

gf::Image* SpriteSwapper::GetImage() {
    // Look again while the reference is empty, so the public methods do not depend on Awake having
    // run.
    if (!image) image = gameObject().GetComponent<gf::Image>();
    return image.Get();
}

void SpriteSwapper::SwapSprite() {
    gf::Image* target = GetImage();
    if (!target) return;
    target->SetSprite(target->sprite() == enabledSprite ? disabledSprite : enabledSprite);
}

void SpriteSwapper::SetEnabled(bool on) {
    if (gf::Image* target = GetImage()) target->SetSprite(on ? enabledSprite : disabledSprite);
}

}  // namespace glintfall
