#pragma once

#include "core/popup.h"

namespace glintfall {

// Asks whether to leave; leaving performs the SceneTransition on the same object.
class ExitGamePopup : public Popup {
public:
    void OnCloseButtonPressed() { Close(); }
    void OnResumeButtonPressed() { Close(); }
    void OnExitButtonPressed();
};

// A popup with no behaviour of its own.
class LoadingPopup : public Popup {};

}  // namespace glintfall
