#pragma once

#include "engine/core/component.h"

namespace glintfall {

// On the home scene: asks for consent on the first start, otherwise starts advertising with the
// stored answer (once per run: the advertising manager outlives the scene).
class ConsentAtStart : public gf::Component {
protected:
    void Start() override;
};

}  // namespace glintfall
