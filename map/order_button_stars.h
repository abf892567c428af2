#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace glintfall {

// The three stars on an order button.
class OrderButtonStars : public gf::Component {
public:
    gf::WeakRef<gf::Image> firstStar;
    gf::WeakRef<gf::Image> secondStar;
    gf::WeakRef<gf::Image> thirdStar;
    gf::Sprite yellowStarSprites;

    // 1 to 3 turn that many stars yellow; any other value changes nothing.
    void ChangeStars(int stars);
};

}  // namespace glintfall
