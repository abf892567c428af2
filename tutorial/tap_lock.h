#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace gf {
class Button;
}

namespace glintfall {

class AnimatedButton;

// A button that the tap lock can switch off and on, unless it is protected.
class TapLockComponent : public gf::Component {
public:
    bool protect = false;
    gf::WeakRef<gf::Button> button;
    gf::WeakRef<AnimatedButton> animatedButton;

    bool Protect() const { return protect; }
    void SetInteractable(bool interactable);

    std::string TypeName() const override { return "TapLockComponent"; }

protected:
    void Start() override;
};

// Locks or unlocks every registered button in one call.
class TapLockSingleton : public Singleton<TapLockSingleton> {
public:
    std::vector<gf::WeakRef<TapLockComponent>> tapLockComponents;

    void Register(TapLockComponent& component);
    void SetInteractable(bool interactable);

    std::string TypeName() const override { return "TapLockSingleton"; }
};

}  // namespace glintfall
