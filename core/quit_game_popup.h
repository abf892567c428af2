#pragma once

#include "core/popup.h"

namespace glintfall {

// Asks whether to leave the game (Esc on the home scene).
class QuitGamePopup : public Popup {
public:
    void OnQuitButtonPressed();
    void OnCancelButtonPressed() { Close(); }
};

}  // namespace glintfall
