#pragma once

namespace glintfall {

// What a shop window outside the board (the forge's market) asks of the booster purchase popup
// opened by name, without knowing its class: which booster to offer. Types are the board's booster
// numbers (0..3) and the time boosters' (0: one minute, 1: five, 2: ten).
class IBoosterOffer {
public:
    virtual ~IBoosterOffer() = default;
    virtual void OfferBoardBooster(int boosterType) = 0;
    virtual void OfferTimeBooster(int timeBoosterType) = 0;
};

}  // namespace glintfall
