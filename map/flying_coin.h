#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"

namespace glintfall {

class AnimatedButton;

// A coin bobbing on the map; Fly sends it to a point, where it fades and bursts.
class FlyingCoin : public gf::Component {
public:
    gf::WeakRef<AnimatedButton> coinButton;
    gf::WeakRef<gf::Image> image;
    gf::Prefab coinEffect;
    gf::Sequence animSeq;

    void Fly(gf::Vec2 position);

protected:
    void Start() override;
};

}  // namespace glintfall
