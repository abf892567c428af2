/*
 * Recolours stars from the first onward: 2 changes two and leaves the third as it was. Nothing
 * turns a star back, so a lower count later has no visible effect.
 */
#include "map/order_button_stars.h"

namespace glintfall {

void OrderButtonStars::ChangeStars(int stars) {
    if (stars < 1 || stars > 3) return;
    gf::Image* all[] = {firstStar.Get(), secondStar.Get(), thirdStar.Get()};
    for (int i = 0; i < stars; ++i)
        if (all[i]) all[i]->SetSprite(yellowStarSprites);
}

}  // namespace glintfall
