#pragma once

#include <functional>

#include "engine/core/component.h"
#include "game/scenes/booster_button_slot.h"

namespace gf {
class GameObject;
class Text;
}  // namespace gf

namespace glintfall {

// An in-level booster button of the board: the booster's picture, the stock in a badge, or a "+"
// badge when the player owns none. Pressing it calls `onPressed`.
class BoosterButtonView : public gf::Component, public IBoosterButton {
public:
    BoosterType boosterType = BoosterType::HorizontalBomb;
    gf::GameObject* amountGroup = nullptr;
    gf::GameObject* moreGroup = nullptr;
    gf::Text* amountText = nullptr;
    std::function<void()> onPressed;

    BoosterType BoosterKind() const override { return boosterType; }
    void UpdateAmount(int amount) override;
    gf::GameObject& ButtonObject() override { return gameObject(); }
    void Press() override;

    std::string TypeName() const override { return "BoosterButtonView"; }
};

// The name the shop and the market know the in-level booster button by.
using BuyBoosterButton = BoosterButtonView;

}  // namespace glintfall
