#pragma once

#include <cmath>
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
        // Optional, two per row: the first column that is not clear and the one past the last
        // (equal on a clear row). Scaled draws of soft pictures (glows) then skip what adds nothing.
        const uint16_t* spans = nullptr;
    };

    // Draws the part (sx, sy, w, h) of `src` with its top-left corner at (dx, dy).
    static void Over(const Target& dst, const Clip& clip, int dx, int dy, const Image& src, int sx, int sy, int w, int h);
    // The part (sx, sy, sw, sh) of `src` stretched over the rectangle (x, y, w, h), which need not
    // lie on whole pixels: each pixel whose centre falls inside takes the nearest source pixel,
    // multiplied by a tint (RGBA8, not premultiplied), mirrored as asked. A pixel's value depends
    // only on the draw, never on the clip, so drawing in parts gives the same frame as drawing whole.
    static void ScaledOver(const Target& dst, const Clip& clip, float x, float y, float w, float h, const Image& src, int sx,
                           int sy, int sw, int sh, uint32_t tintRgba, bool flipX, bool flipY);
    // Textured triangles (three vertices each, uv in fractions of `src`) with the same sampling and
    // tint; pixels on an edge shared by two triangles are drawn once.
    struct Vertex {
        float x, y, u, v;
    };
    static void TrianglesOver(const Target& dst, const Clip& clip, const Vertex* vertices, int count, const Image& src,
                              uint32_t tintRgba);
    // A plain colour (0xAARRGGBB, not premultiplied) over the rectangle.
    static void FillOver(const Target& dst, const Clip& clip, int x, int y, int w, int h, uint32_t argb);

    // ARGB8888 surface to premultiplied pixels; returns whether every pixel is opaque. Fills the
    // rows' spans (see Image) when asked for them.
    static bool Premultiply(SDL_Surface* argb, std::vector<uint32_t>& out, std::vector<uint16_t>* spans = nullptr);
    // Multiplies every pixel of an ARGB8888 surface (not premultiplied) by a tint (RGBA8) and mirrors it.
    static void Modulate(SDL_Surface* argb, uint32_t tintRgba, bool flipX, bool flipY);
    static bool IsOpaque(SDL_Surface* argb);

    // Whether the wide loops (eight pixels at a time) are used where the
    // processor has them (it is by default); returns the previous setting. Tests turn them off to
    // hold them to the plain loops.
    static bool UseWideLoops(bool on);
    static bool WideLoops();
    // First pixel whose centre is at or after `edge`: where a scaled draw starts.
    static int FirstCentre(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }
};

}  // namespace gf
