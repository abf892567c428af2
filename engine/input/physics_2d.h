#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace gf {

class Collider2D;

// Point queries against the active 2D colliders of the running world. When shapes overlap, the one
// drawn on top wins: a sprite on the same object sorts it (layer, order), later scene order breaks
// ties, as for drawing. An empty tag matches every collider.
class Physics2D {
public:
    static Collider2D* OverlapPoint(Vec2 world, std::string_view tag = {});
    // Every collider containing the point, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world, std::string_view tag = {});
};

}  // namespace gf
