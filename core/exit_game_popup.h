#pragma once

#include "core/popup.h"
#include "engine/core/prefab.h"

namespace glintfall {

// Asks whether to leave; leaving performs the SceneTransition on the same object.
class ExitGamePopup : public Popup {
public:
    // The popup as its resource "Popups/ExitGamePopup" builds it.
    static gf::Prefab Template();
    void OnCloseButtonPressed() { Close(); }
    void OnResumeButtonPressed() { Close(); }
    void OnExitButtonPressed();
};

}  // namespace glintfall
