/*
 * Shows one prize of the wheel, with its amount text and its turn on the wheel.
 */
#include "roulette/roulette_item.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace glintfall {

// Keeps the label's own colour for the first text. A zPos of 45 turns the item to -45, while 10
// leaves it at 0.
void RouletteItem::Start() {
    if (gf::Text* text = itemAmounText.Get()) itemTextColor = text->color;
    UpdateTextAmount(AmountText(rouleteItemType, m_Amount), itemTextColor);
    // Small angles are the top sector itself; only the others are turned into their slice.
    transform().SetLocalRotation(zPos > 15.0f ? -zPos : 0.0f);
}

// Replaces amount, picture and colour and sets the item upright; the angle passed in is ignored.
void RouletteItem::UpdataeData(int amount, const gf::Sprite& image, gf::Color color, float /*zPos*/) {
    transform().SetLocalRotation(0.0f);
    m_Amount = amount;
    if (gf::Image* picture = itemImage.Get()) picture->SetSprite(image);
    UpdateTextAmount(AmountText(rouleteItemType, amount), color);
}

void RouletteItem::UpdateTextAmount(const std::string& text, gf::Color color) {
    if (gf::Text* label = itemAmounText.Get()) {
        label->SetText(text);
        label->color = color;
    }
}

// Gold is a plain number, "50"; other prizes are counted, "x3".
std::string RouletteItem::AmountText(RouletteItemType type, int amount) {
    if (type == RouletteItemType::Gold) return std::to_string(amount);
    return "x" + std::to_string(amount);
}

}  // namespace glintfall
