#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace gf {

// Four corners of a picture on the logical screen (pixels, y down), in picture order: top-left,
// top-right, bottom-right, bottom-left. A mirrored or rotated picture simply has its corners elsewhere.
struct Quad {
    Vec2 p[4];

    // True when the edges run along the screen axes (mirroring allowed, rotation not).
    bool IsAxisAligned(float eps = 0.01f) const {
        return std::fabs(p[0].y - p[1].y) < eps && std::fabs(p[3].y - p[2].y) < eps && std::fabs(p[0].x - p[3].x) < eps &&
               std::fabs(p[1].x - p[2].x) < eps;
    }
    Rect Bounds() const {
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, p[i].x);
            x1 = std::max(x1, p[i].x);
            y0 = std::min(y0, p[i].y);
            y1 = std::max(y1, p[i].y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    float TopEdge() const { return (p[1] - p[0]).Length(); }
    float LeftEdge() const { return (p[3] - p[0]).Length(); }

    static Quad FromRect(const Rect& r) {
        return {{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}};
    }
    // Maps the corners of a local rectangle (y up: x..x+w, y..y+h) through `m` into screen space.
    static Quad FromLocal(const Affine& m, const Rect& local) {
        return {{m.Apply({local.x, local.y + local.h}), m.Apply({local.x + local.w, local.y + local.h}),
                 m.Apply({local.x + local.w, local.y}), m.Apply({local.x, local.y})}};
    }
};

// Part of a picture in fractions, u to the right and v downwards from the top-left corner.
struct UvRect {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    bool IsFull() const { return u0 == 0.0f && v0 == 0.0f && u1 == 1.0f && v1 == 1.0f; }
};

// A vertex of a triangle list: screen position and picture fraction (as in UvRect).
struct DrawVertex {
    Vec2 position;
    Vec2 uv;
};

// std::min and max rather than fmin and fmax here and in Bounds: they run for every draw, and the
// latter are library calls.
inline Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Whether `inner` lies wholly inside `outer`.
inline bool RectInside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace gf
