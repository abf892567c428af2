#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace glintfall {

class IOrderButton;

// The hint beside an order button whose levels all have three stars: such an order pays its
// perfect reward. Shown until the player taps it away once.
class tutorialPayPerfect : public gf::Component {
public:
    gf::WeakRef<gf::GameObject> order;         // the hint
    gf::WeakRef<gf::Component> orderButton;  // the order button on the same object

    // Writes the step's key and takes every such hint off the map.
    void OnClick();

    std::string TypeName() const override { return "tutorialPayPerfect"; }

protected:
    void Start() override;

private:
    IOrderButton* Button() const;
};

}  // namespace glintfall
