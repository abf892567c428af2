#pragma once

#include "core/rules/board_enums.h"

namespace gf {
class GameObject;
}

namespace glintfall {

// What the board needs of an in-level booster button: which booster it stands for, showing the
// player's stock, and its object (hidden when the level does not offer that booster).
class IBoosterButton {
public:
    virtual ~IBoosterButton() = default;
    virtual BoosterType BoosterKind() const = 0;
    virtual void UpdateAmount(int amount) = 0;
    virtual gf::GameObject& ButtonObject() = 0;
    // What a click on it does (the keyboard's number keys press it).
    virtual void Press() = 0;
};

}  // namespace glintfall
