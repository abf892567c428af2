/*
 * Copies picture, amount and chance into the panel whenever it is enabled, so a prize changed
 * while the panel is open shows at the next opening; without a prize, nothing is touched.
 */
#include "roulette/roulete_chance.h"

#include "roulette/roulette_item.h"

namespace glintfall {

void RouleteChance::OnEnable() {
    RouletteItem* described = item.Get();
    if (!described) return;
    if (gf::Text* amount = amountText.Get())
        amount->SetText(RouletteItem::AmountText(described->rouleteItemType, described->Amount()));
    if (gf::Image* picture = itemImage.Get()) {
        if (gf::Image* source = described->itemImage.Get()) picture->SetSprite(source->sprite());
    }
    if (gf::Text* text = itemChance.Get()) text->SetText(chance);
}

}  // namespace glintfall
