#pragma once

#include "core/rules/board_enums.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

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

// A booster button held for later: empty once the button's object is destroyed, so a button gone
// with its bar is never called.
class BoosterButtonRef {
public:
    BoosterButtonRef() = default;
    BoosterButtonRef(IBoosterButton* button)  // NOLINT: implicit on purpose, like WeakRef
        : m_button(button), m_object(button != nullptr ? &button->ButtonObject() : nullptr) {}

    IBoosterButton* Get() const { return m_object ? m_button : nullptr; }
    IBoosterButton* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const IBoosterButton* other) const { return Get() == other; }
    bool operator==(const BoosterButtonRef& other) const { return Get() == other.Get(); }

private:
    IBoosterButton* m_button = nullptr;
    gf::WeakRef<gf::GameObject> m_object;
};

}  // namespace glintfall
