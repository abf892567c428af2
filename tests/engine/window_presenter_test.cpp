#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/software_blitter.h"
#include "engine/render/window_presenter.h"

namespace gf {
namespace {

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> out(static_cast<size_t>(s->w) * s->h);
        for (int y = 0; y < s->h; ++y)
            std::memcpy(out.data() + static_cast<size_t>(y) * s->w, static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(s->w) * 4);
        return out;
    }
};

TEST(WindowPresenter, WideLoopsCarryThePixelsOfThePlainOnes) {
    // A frame of unrelated pixels, so any slip of a neighbour or a weight shows.
    Surface frame(72, 128);
    ASSERT_NE(frame.s, nullptr);
    uint32_t seed = 99;
    for (int y = 0; y < frame.s->h; ++y)
        for (int x = 0; x < frame.s->w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame.s->pixels) + y * frame.s->pitch)[x] =
                (seed = seed * 1664525u + 1013904223u) | 0xFF000000u;
    // Scaled up by a fraction, down, letterboxed either way, and one-to-one.
    const struct {
        int w, h;
    } windows[] = {{81, 144}, {50, 90}, {200, 150}, {73, 400}, {72, 128}};
    for (const auto& size : windows) {
        Surface wide(size.w, size.h), plain(size.w, size.h);
        ASSERT_NE(wide.s, nullptr);
        const bool was = SoftwareBlitter::UseWideLoops(true);
        WindowPresenter a, b;
        a.Carry(frame.s, wide.s, {}, true);
        // The same again in parts, from the second frame on.
        a.Carry(frame.s, wide.s, {{3, 5, 40, 17}, {61, 100, 11, 28}}, false);
        SoftwareBlitter::UseWideLoops(false);
        b.Carry(frame.s, plain.s, {}, true);
        SoftwareBlitter::UseWideLoops(was);
        EXPECT_EQ(wide.Pixels(), plain.Pixels()) << size.w << "x" << size.h;
    }
}

}  // namespace
}  // namespace gf
