#pragma once

#include "core/time_boosters.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace glintfall {

class AnimatedButton;

// One booster button of the timer reduction: how many are owned, or a plus that invites buying.
class TimeBoosterButton : public gf::Component {
public:
    TimeBoosterType type = TimeBoosterType::Time1;
    gf::WeakRef<gf::Text> countText;
    gf::WeakRef<gf::GameObject> countPanel;
    gf::WeakRef<AnimatedButton> button;
    gf::WeakRef<gf::GameObject> plusIcon;

    TimeBoosterType Type() const { return type; }
    AnimatedButton* Button() const { return button.Get(); }
    void SetData(int count);
};

}  // namespace glintfall
