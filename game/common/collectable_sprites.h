#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace glintfall {

// The pictures of the collectable template, one per CollectableType.
class CollectableSprites : public gf::Component {
public:
    std::vector<gf::Sprite> sprites;

    void SetSprite(int index);

    std::string TypeName() const override { return "CollectableSprites"; }
};

}  // namespace glintfall
