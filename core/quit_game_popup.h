#pragma once

#include "core/popup.h"
#include "engine/core/prefab.h"

namespace glintfall {

// Asks whether to leave the game (Esc on the home scene).
class QuitGamePopup : public Popup {
public:
    // The popup as its resource "Popups/QuitGamePopup" builds it.
    static gf::Prefab Template();
    void OnQuitButtonPressed();
    void OnCancelButtonPressed() { Close(); }
};

}  // namespace glintfall
