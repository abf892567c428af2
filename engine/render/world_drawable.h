#pragma once

#include "engine/core/math.h"

namespace gf {

class Renderer;

// A world component that draws itself (particle systems), sorted among the sprites by sorting layer,
// sorting order and scene-tree order, and drawn once per camera with that camera's matrix.
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    virtual int WorldSortingLayerIndex() const = 0;
    virtual int WorldSortingOrder() const = 0;
    virtual void DrawWorld(Renderer& renderer, const Affine& worldToScreen) = 0;
};

}  // namespace gf
