#pragma once

#include <string>

#include "engine/core/component.h"

namespace glintfall {

// Coins that leap out of a won purse and tumble down, played each time the object is shown.
class CoinFountain : public gf::Component {
public:
    std::string picture = "UI/Coin";
    int count = 14;
    float spread = 220.0f;  // how far sideways the coins land, canvas units
    float height = 240.0f;  // how high the highest leap goes
    float size = 46.0f;
    float duration = 0.9f;

    std::string TypeName() const override { return "CoinFountain"; }

protected:
    void OnEnable() override;
};

}  // namespace glintfall
