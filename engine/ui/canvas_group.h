#pragma once

#include <string>

#include "engine/core/component.h"

namespace gf {

class GameObject;

// Fades and locks a whole subtree: `alpha` multiplies the opacity of everything below, `interactable`
// false disables the buttons, sliders and toggles below, `blocksRaycasts` false lets pointer presses
// pass through the subtree to whatever lies behind. `ignoreParentGroups` starts afresh at this group.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the groups above (and on) `object` allow interaction.
    static bool AllowsInteraction(const GameObject& object);
    // Product of the alphas of the groups above (and on) `object`.
    static float EffectiveAlpha(const GameObject& object);

    std::string TypeName() const override { return "CanvasGroup"; }
};

}  // namespace gf
