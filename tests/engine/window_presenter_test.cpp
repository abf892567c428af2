/*
 * Checks how a 72x128 frame is carried into windows of other sizes, against a plain bilinear
 * filter in double precision. Both tests fill an SDL surface with pseudo-random pixels, give it to
 * a presenter with a window surface, and read the window back as a packed array. One allows a
 * small error per channel against the reference; the other wants a partial carry to equal a full
 * one bit for bit. The raw pixel access relies on surfaces being 32-bit ARGB.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/window_presenter.h"

namespace gf {
namespace {

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> out(static_cast<size_t>(s->w) * s->h);
        // Rows are copied one at a time because the pitch may exceed four bytes per pixel. Padding
        // is left out, so pixel (x, y) sits at y * w + x.
        for (int y = 0; y < s->h; ++y)
            std::memcpy(out.data() + static_cast<size_t>(y) * s->w, static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(s->w) * 4);
        return out;
    }
};

// A frame of unrelated pixels, so any slip of a neighbour or a weight shows.
void Scatter(Surface& frame, uint32_t seed, int x0 = 0, int y0 = 0, int w = -1, int h = -1) {
    if (w < 0) w = frame.s->w;
    if (h < 0) h = frame.s->h;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame.s->pixels) + y * frame.s->pitch)[x] =
                (seed = seed * 1664525u + 1013904223u) | 0xFF000000u;
}

// What a window pixel should show: the frame filtered at its centre, worked out in doubles.
uint32_t Reference(const Surface& frame, double scale, double offsetX, double offsetY, int x, int y) {
    // Pixel centres lie at half coordinates, hence the 0.5 added before scaling and taken off
    // after. At scale 1.125 with no offset, x = 1 gives 1.5 / 1.125 - 0.5 = 0.833, so column 0
    // weighs 0.167 and column 1 weighs 0.833. x = 0 gives -0.056 and is clamped to 0.
    const double u = std::clamp((x + 0.5 - offsetX) / scale - 0.5, 0.0, frame.s->w - 1.0);
    const double v = std::clamp((y + 0.5 - offsetY) / scale - 0.5, 0.0, frame.s->h - 1.0);
    const int u0 = static_cast<int>(u), v0 = static_cast<int>(v);
    // On the last column or row the second sample is the first one again, so nothing outside the
    // frame is read.
    const int u1 = std::min(u0 + 1, frame.s->w - 1), v1 = std::min(v0 + 1, frame.s->h - 1);
    const double fu = u - u0, fv = v - v0;
    auto at = [&](int px, int py, int shift) {
        return static_cast<double>((reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame.s->pixels) + py * frame.s->pitch)[px] >> shift) & 0xff);
    };
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const double c = (at(u0, v0, shift) * (1 - fu) + at(u1, v0, shift) * fu) * (1 - fv) +
                         (at(u0, v1, shift) * (1 - fu) + at(u1, v1, shift) * fu) * fv;
        out |= static_cast<uint32_t>(std::lround(c)) << shift;
    }
    return out;
}

int Distance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return worst;
}

// Scaled up by a fraction, down, letterboxed either way, and one-to-one.
const struct {
    int w, h;
} kWindows[] = {{81, 144}, {50, 90}, {200, 150}, {73, 400}, {72, 128}};

TEST(WindowPresenter, FiltersEachWindowPixelFromTheFrameBetweenBlackBars) {
    Surface frame(72, 128);
    ASSERT_NE(frame.s, nullptr);
    Scatter(frame, 99);
    for (const auto& size : kWindows) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        Surface window(size.w, size.h);
        WindowPresenter presenter;
        presenter.Carry(frame.s, window.s, {}, true);
        const double scale = std::min(size.w / 72.0, size.h / 128.0);
        // A 200x150 window has scale min(2.78, 1.17) = 1.171875, so the picture is 84.375 wide
        // with 57.8125 left at either side. The offsets stay fractional for the reference.
        const double offsetX = (size.w - 72 * scale) / 2, offsetY = (size.h - 128 * scale) / 2;
        const WindowPresenter::Area picture = presenter.Picture();
        const std::vector<uint32_t> pixels = window.Pixels();
        int worst = 0, bars = 0;
        for (int y = 0; y < size.h; ++y)
            for (int x = 0; x < size.w; ++x) {
                const uint32_t got = pixels[static_cast<size_t>(y * size.w + x)];
                if (x < picture.x || y < picture.y || x >= picture.x + picture.w || y >= picture.y + picture.h)
                    bars += (got & 0xFFFFFF) != 0;
                else
                    worst = std::max(worst, Distance(got, Reference(frame, scale, offsetX, offsetY, x, y)));
            }
        EXPECT_EQ(bars, 0) << "bar pixels that are not black";
        // The filter's weights have a few bits less than a double: a level or two off, never a neighbour.
        EXPECT_LE(worst, scale == 1.0 ? 0 : 3);
    }
}

TEST(WindowPresenter, CarryingWhatChangedGivesTheWholeCarry) {
    for (const auto& size : kWindows) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        Surface frame(72, 128), parts(size.w, size.h), whole(size.w, size.h);
        Scatter(frame, 7);
        WindowPresenter carried, fresh;
        carried.Carry(frame.s, parts.s, {}, true);
        // Changes on pixel edges, one pixel wide, and at the frame's own edges.
        const Rect changed[] = {{3, 5, 40, 17}, {61, 100, 11, 28}, {0, 0, 1, 1}, {71, 20, 1, 30}, {10, 127, 50, 1}};
        // Each rectangle gets its own seed, none of them the 7 of the first fill, so its pixels
        // really change.
        uint32_t seed = 1;
        for (const Rect& r : changed)
            Scatter(frame, seed++, static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h));
        // Unless the scale is 1, the filter mixes neighbouring frame pixels, so a change also
        // reaches window pixels just outside the scaled rectangle. Refreshing less than that would
        // leave old blends in parts and fail the exact comparison.
        carried.Carry(frame.s, parts.s, std::vector<Rect>(std::begin(changed), std::end(changed)), false);
        fresh.Carry(frame.s, whole.s, {}, true);
        EXPECT_EQ(parts.Pixels(), whole.Pixels());
    }
}

}  // namespace
}  // namespace gf
