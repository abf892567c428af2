#pragma once

#include "engine/core/math.h"

namespace gf {

// Size of the logical screen in pixels (720x1280 unless the renderer was set up otherwise). Without a
// running renderer, as in logic-only tests, the default portrait size is reported.
class Screen {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    static int Width();
    static int Height();
    static Vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
};

}  // namespace gf
