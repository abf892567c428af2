#pragma once

#include <string>

#include "engine/core/math.h"

namespace gf {

// A picture to draw: a resource path ("Game/Block3", no extension; SVG or PNG), the pivot as a fraction
// of the picture (0,0 bottom-left .. 1,1 top-right) and how many picture pixels make one world unit.
// `size` overrides the picture's own pixel size when set (both components above 0), which lets a
// picture of unknown size be laid out before it is loaded. `border` (picture pixels) marks the edges
// a sliced image keeps unstretched.
struct SpriteBorder {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    std::string path;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    Vec2 size{0.0f, 0.0f};
    SpriteBorder border{};

    Sprite() = default;
    explicit Sprite(std::string resourcePath, Vec2 pivot_ = {0.5f, 0.5f}, float ppu = 100.0f)
        : path(std::move(resourcePath)), pivot(pivot_), pixelsPerUnit(ppu) {}

    bool Empty() const { return path.empty(); }
    bool HasSize() const { return size.x > 0.0f && size.y > 0.0f; }
    bool operator==(const Sprite&) const = default;
};

}  // namespace gf
