#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

struct SDL_Surface;

namespace gf {

// Pixel loops for the headless frame, which is a plain ARGB8888 surface: unscaled copies of
// premultiplied pictures and plain colours onto it, several times faster than SDL's general blitter
// for translucent pixels and without its per-copy overhead. Also the pixel work for exact copies.
class SoftwareBlitter {
public:
    struct Target {
        uint32_t* pixels = nullptr;
        int pitch = 0;  // in pixels
        int width = 0;
        int height = 0;
    };
    struct Clip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    };
    // A premultiplied picture, row by row.
    struct Image {
        const uint32_t* pixels = nullptr;
        int pitch = 0;  // in pixels
        int width = 0;
        int height = 0;
        bool opaque = false;
    };

    // Draws the part (sx, sy, w, h) of `src` with its top-left corner at (dx, dy).
    static void Over(const Target& dst, const Clip& clip, int dx, int dy, const Image& src, int sx, int sy, int w, int h);
    // A plain colour (0xAARRGGBB, not premultiplied) over the rectangle.
    static void FillOver(const Target& dst, const Clip& clip, int x, int y, int w, int h, uint32_t argb);

    // ARGB8888 surface to premultiplied pixels; returns whether every pixel is opaque.
    static bool Premultiply(SDL_Surface* argb, std::vector<uint32_t>& out);
    // Multiplies every pixel of an ARGB8888 surface (not premultiplied) by a tint (RGBA8) and mirrors it.
    static void Modulate(SDL_Surface* argb, uint32_t tintRgba, bool flipX, bool flipY);
    static bool IsOpaque(SDL_Surface* argb);
};

}  // namespace gf
