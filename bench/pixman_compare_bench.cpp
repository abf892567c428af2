// The engine's own pixel loops against pixman (the compositing library under the X server and
// cairo) on the work a frame does: a translucent full-screen picture, many small sprites, a dimmer,
// scaled sprites, and the filtered carry of a 720x1280 frame into a 1080x1920 window. Arg 0: ours,
// 1: pixman. Kept to re-measure when either changes:
//     build/glintfall_bench --benchmark_filter=Pixels
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/sdl_handle.h"
#include "engine/render/software_blitter.h"
#include "engine/render/window_presenter.h"

namespace {

using namespace gf;

constexpr int kW = 720, kH = 1280;

// Premultiplied ARGB with clear corners, a soft edge and a solid middle, as the pictures are.
std::vector<uint32_t> Glow(int w, int h) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
            const float r = std::sqrt(dx * dx + dy * dy);
            const uint32_t a = r >= 1.0f ? 0u : r < 0.6f ? 255u : static_cast<uint32_t>(255 * (1.0f - r) / 0.4f);
            const uint32_t c = a * 200 / 255;
            p[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = a << 24 | c << 16 | (a / 2) << 8 | a / 3;
        }
    return p;
}

struct Frame {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(kW) * kH, 0xFF203040u);
    SoftwareBlitter::Target target() { return {pixels.data(), kW, kW, kH}; }
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, pixels.data(), kW * 4);
    ~Frame() { pixman_image_unref(image); }
};

struct Picture {
    int w, h;
    std::vector<uint32_t> pixels;
    pixman_image_t* image;
    Picture(int width, int height) : w(width), h(height), pixels(Glow(width, height)) {
        image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.data(), w * 4);
    }
    ~Picture() { pixman_image_unref(image); }
    SoftwareBlitter::Image view() const { return {pixels.data(), w, w, h, false}; }
};

const SoftwareBlitter::Clip kWhole{0, 0, kW, kH};

void BM_PixelsOverFullScreen(benchmark::State& state) {
    Frame frame;
    const Picture picture(kW, kH);
    for (auto _ : state) {
        if (state.range(0) == 0) SoftwareBlitter::Over(frame.target(), kWhole, 0, 0, picture.view(), 0, 0, kW, kH);
        else pixman_image_composite32(PIXMAN_OP_OVER, picture.image, nullptr, frame.image, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PixelsOverFullScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A board's worth of 96x96 sprites: the cost per call counts as much as the pixels.
void BM_PixelsOverSprites(benchmark::State& state) {
    Frame frame;
    const Picture picture(96, 96);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const int x = 40 + (i % 10) * 64, y = 300 + (i / 10) * 64;
            if (state.range(0) == 0) SoftwareBlitter::Over(frame.target(), kWhole, x, y, picture.view(), 0, 0, 96, 96);
            else pixman_image_composite32(PIXMAN_OP_OVER, picture.image, nullptr, frame.image, 0, 0, 0, 0, x, y, 96, 96);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PixelsOverSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The dimmer behind a popup: a translucent colour over the whole frame.
void BM_PixelsFillFullScreen(benchmark::State& state) {
    Frame frame;
    const pixman_color_t dim{0x0000, 0x0000, 0x0000, 0x8c8c};  // premultiplied, as pixman wants
    pixman_image_t* solid = pixman_image_create_solid_fill(&dim);
    for (auto _ : state) {
        if (state.range(0) == 0) SoftwareBlitter::FillOver(frame.target(), kWhole, 0, 0, kW, kH, 0x8C000000u);
        else pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, frame.image, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(solid);
}
BENCHMARK(BM_PixelsFillFullScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Sprites growing in (a popup's bounce, blocks falling in): 128x128 rasters drawn at 150x150.
void BM_PixelsScaledSprites(benchmark::State& state) {
    Frame frame;
    const Picture picture(128, 128);
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(128.0 / 150.0), pixman_double_to_fixed(128.0 / 150.0));
    pixman_image_set_transform(picture.image, &scale);
    pixman_image_set_filter(picture.image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) {
            const int x = (i % 5) * 140, y = 200 + (i / 5) * 130;
            if (state.range(0) == 0)
                SoftwareBlitter::ScaledOver(frame.target(), kWhole, static_cast<float>(x), static_cast<float>(y), 150, 150,
                                            picture.view(), 0, 0, 128, 128, 0xFFFFFFFFu, false, false);
            else
                pixman_image_composite32(PIXMAN_OP_OVER, picture.image, nullptr, frame.image, 0, 0, 0, 0, x, y, 150, 150);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PixelsScaledSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole frame carried, filtered, into a window one and a half times its size.
void BM_PixelsPresentScaled(benchmark::State& state) {
    const int ww = 1080, wh = 1920;
    const SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
    const SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(0, ww, wh, 32, SDL_PIXELFORMAT_ARGB8888));
    const std::vector<uint32_t> glow = Glow(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            static_cast<uint32_t*>(frame->pixels)[y * frame->pitch / 4 + x] = glow[static_cast<size_t>(y * kW + x)] | 0xFF000000u;
    WindowPresenter presenter;
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, static_cast<uint32_t*>(frame->pixels), frame->pitch);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, ww, wh, static_cast<uint32_t*>(window->pixels), window->pitch);
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(static_cast<double>(kW) / ww),
                                pixman_double_to_fixed(static_cast<double>(kH) / wh));
    pixman_image_set_transform(src, &scale);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        if (state.range(0) == 0) benchmark::DoNotOptimize(presenter.Carry(frame.get(), window.get(), {}, true));
        else pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, ww, wh);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
}
BENCHMARK(BM_PixelsPresentScaled)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
