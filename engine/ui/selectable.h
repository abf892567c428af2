#pragma once

#include "engine/core/component.h"

namespace gf {

// Base of the controls the player operates (buttons, toggles, sliders): `interactable` switches one
// off; a CanvasGroup above with interactable off switches a whole panel off.
class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const;
};

}  // namespace gf
