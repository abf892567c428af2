#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "roulette/rules/wheel_sectors.h"

namespace glintfall {

// One sector of the wheel (and the prize display, which shows the sector that won). The sector's
// rectangle covers the wheel and is turned to its angle, so its picture and amount sit in their
// slice and come upright under the pointer when the wheel stops there.
class RouletteItem : public gf::Component {
public:
    RouletteItemType rouleteItemType = RouletteItemType::Gold;
    gf::WeakRef<gf::Text> itemAmounText;
    gf::WeakRef<gf::Image> itemImage;
    int chance = 0;      // cumulative threshold, percent
    int m_Amount = 0;
    float zPos = 0.0f;   // wheel angle that puts this sector under the pointer
    gf::Color itemTextColor = gf::Color::White();

    int Chance() const { return chance; }
    int Amount() const { return m_Amount; }
    float ZPos() const { return zPos; }

    // On the prize display: unrotated, with the won sector's amount, picture and colour. The angle
    // is not used.
    void UpdataeData(int amount, const gf::Sprite& image, gf::Color color, float zPos = 0.0f);
    void UpdateTextAmount(const std::string& text, gf::Color color);

    // Coins show their number, boosters their count ("x1").
    static std::string AmountText(RouletteItemType type, int amount);

protected:
    void Start() override;
};

}  // namespace glintfall
