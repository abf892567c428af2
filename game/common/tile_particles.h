#pragma once

#include "engine/core/component.h"

namespace gf {
class GameObject;
}

namespace glintfall {

// On the piece and ice particle templates: the effect played when the piece breaks.
class TileParticles : public gf::Component {
public:
    gf::GameObject* fragmentParticles = nullptr;

    std::string TypeName() const override { return "TileParticles"; }
};

}  // namespace glintfall
