/*
 * Scales part of a frame with integer bilinear blending. Layout works out, for each window column
 * and row, which frame pixel to start from and how much of the next to blend in; Scale then only
 * looks these up. Layout must therefore run first, and the part asked for must lie within the
 * window size it was given.
 */
#include "engine/render/frame_scaler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace gf {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// a + (b - a) * w / 256 on all four channels at once, two at a time.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t iw = 256 - w;
    // Each channel has 16 bits to work in, and 255 * 256 still fits, so none spills into its
    // neighbour. Blending 0 and 200 at weight 64 gives 50.
    const uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

}  // namespace

struct FrameScaler::State {
    // Per window column (row): the frame column (row) on the left (top) and the weight, out of 256,
    // of the one after it.
    std::vector<int> col, row;
    std::vector<uint32_t> colWeight, rowWeight;
    int frameW = 0, frameH = 0;
};

FrameScaler::FrameScaler() : m_state(std::make_unique<State>()) {}
FrameScaler::~FrameScaler() = default;
FrameScaler::FrameScaler(FrameScaler&&) noexcept = default;
FrameScaler& FrameScaler::operator=(FrameScaler&&) noexcept = default;

void FrameScaler::Layout(int frameW, int frameH, int windowW, int windowH, float scale, float offsetX, float offsetY) {
    m_state->frameW = frameW;
    m_state->frameH = frameH;
    auto table = [scale](int count, int size, float offset, std::vector<int>& index, std::vector<uint32_t>& weight) {
        index.assign(static_cast<size_t>(count), 0);
        weight.assign(static_cast<size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            // At scale 2 and offset 0, window pixel 3 gives 3.5 / 2 - 0.5 = 1.25: frame pixel 1,
            // weight 64. Clamping makes pixels beyond the frame repeat its edge; size must be at
            // least 1.
            const float u = std::clamp((static_cast<float>(i) + 0.5f - offset) / scale - 0.5f, 0.0f, static_cast<float>(size - 1));
            int at = static_cast<int>(std::floor(u));
            uint32_t w = static_cast<uint32_t>(std::lround((u - static_cast<float>(at)) * 256.0f));
            // A fraction such as 0.999 rounds up to 256, which is the next pixel at weight 0.
            if (w >= 256) {
                ++at;
                w = 0;
            }
            if (at >= size - 1) {
                at = size - 1;
                w = 0;
            }
            index[static_cast<size_t>(i)] = at;
            weight[static_cast<size_t>(i)] = w;
        }
    };
    table(windowW, frameW, offsetX, m_state->col, m_state->colWeight);
    table(windowH, frameH, offsetY, m_state->row, m_state->rowWeight);
}

void FrameScaler::Scale(const SDL_Surface* frame, uint32_t* out, int pitch, int x, int y, int w, int h) {
    const State& s = *m_state;
    const auto* src = static_cast<const uint8_t*>(frame->pixels);
    for (int j = 0; j < h; ++j, out += pitch) {
        const size_t wy = static_cast<size_t>(y + j);
        const int fy = s.row[wy];
        const auto* top = reinterpret_cast<const uint32_t*>(src + fy * frame->pitch);
        // The last row has no successor, so it blends with itself instead of reading past the
        // frame.
        const auto* bottom = reinterpret_cast<const uint32_t*>(src + std::min(fy + 1, s.frameH - 1) * frame->pitch);
        const uint32_t wv = s.rowWeight[wy];
        for (int i = 0; i < w; ++i) {
            const size_t wx = static_cast<size_t>(x + i);
            const int fx = s.col[wx], fx1 = std::min(fx + 1, s.frameW - 1);
            const uint32_t wh = s.colWeight[wx];
            out[i] = Mix(Mix(top[fx], top[fx1], wh), Mix(bottom[fx], bottom[fx1], wh), wv) | kOpaque;
        }
    }
}

}  // namespace gf
