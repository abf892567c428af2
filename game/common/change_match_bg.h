#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "core/rules/board_enums.h"

namespace gf {
class SpriteRenderer;
}

namespace glintfall {

// The board's background picture, one per machine family.
class ChangeMatchBG : public gf::Component {
public:
    std::vector<gf::Sprite> spritesBG;
    gf::SpriteRenderer* mainImage = nullptr;

    void ChangeSprite(MachineTypes type);

    std::string TypeName() const override { return "ChangeMatchBG"; }
};

}  // namespace glintfall
