#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace gf {

class Toggle;

// Makes its toggles exclusive: turning one on turns the others off.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();

    std::string TypeName() const override { return "ToggleGroup"; }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnedOn(Toggle& toggle);

    std::vector<WeakRef<Toggle>> m_toggles;
};

}  // namespace gf
