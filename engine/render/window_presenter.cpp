#include "engine/render/window_presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/software_blitter.h"

namespace gf {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// a + (b - a) * w / 256 on all four channels at once, two at a time.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

#if defined(__SSE2__)
// The same sums as Mix (across, on both rows, then down), four channels of a pixel per lane group:
// every product and sum stays under 65536, so 16-bit lanes give the scalar result exactly.
inline uint32_t Bilinear(const uint32_t* top, const uint32_t* bottom, uint32_t wh, uint32_t wv) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i across = _mm_set_epi16(static_cast<short>(wh), static_cast<short>(wh), static_cast<short>(wh),
                                         static_cast<short>(wh), static_cast<short>(256 - wh), static_cast<short>(256 - wh),
                                         static_cast<short>(256 - wh), static_cast<short>(256 - wh));
    __m128i t = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero), across);
    __m128i b = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero), across);
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_si128(t, 8)), 8);
    b = _mm_srli_epi16(_mm_add_epi16(b, _mm_srli_si128(b, 8)), 8);
    const __m128i up = _mm_set1_epi16(static_cast<short>(256 - wv)), down = _mm_set1_epi16(static_cast<short>(wv));
    __m128i v = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, up), _mm_mullo_epi16(b, down)), 8);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, zero)));
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define GF_PRESENT_AVX2 1
#include <immintrin.h>
// The column weights of two pixels, one per 128-bit lane.
__attribute__((target("avx2"))) inline __m256i LaneWeights(const uint16_t* lanes, int a, int b) {
    return _mm256_setr_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + 8 * a)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + 8 * b)));
}

// Across: left * (256 - w) + right * w, in the low half of each 128-bit lane.
__attribute__((target("avx2"))) inline __m256i Across(__m256i pairs, __m256i w) {
    const __m256i t = _mm256_mullo_epi16(pairs, w);
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_bsrli_epi128(t, 8)), 8);
}

// Bilinear above four window pixels at a time: each pixel's two neighbours on both rows are read
// as one 64-bit pair, and the sums are Bilinear's, lane for lane. Returns how many were done.
__attribute__((target("avx2"))) int BilinearRowAvx2(uint32_t* out, const uint32_t* top, const uint32_t* bottom, const int* col,
                                                    const uint16_t* lanes, uint32_t wv, int n, int frameW) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i up = _mm256_set1_epi16(static_cast<short>(256 - wv)), down = _mm256_set1_epi16(static_cast<short>(wv));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    int x = 0;
    // Not for the frame's last column, which has no neighbour to read.
    for (; x + 4 <= n && col[x + 3] + 1 < frameW; x += 4) {
        const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + x));
        const __m256i t = _mm256_i32gather_epi64(reinterpret_cast<const long long*>(top), at, 4);
        const __m256i b = _mm256_i32gather_epi64(reinterpret_cast<const long long*>(bottom), at, 4);
        // Pixels x and x + 2 unpack low, x + 1 and x + 3 high.
        const __m256i wLow = LaneWeights(lanes, x, x + 2), wHigh = LaneWeights(lanes, x + 1, x + 3);
        const __m256i tl = Across(_mm256_unpacklo_epi8(t, zero), wLow), th = Across(_mm256_unpackhi_epi8(t, zero), wHigh);
        const __m256i bl = Across(_mm256_unpacklo_epi8(b, zero), wLow), bh = Across(_mm256_unpackhi_epi8(b, zero), wHigh);
        const __m256i vl = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(tl, up), _mm256_mullo_epi16(bl, down)), 8);
        const __m256i vh = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(th, up), _mm256_mullo_epi16(bh, down)), 8);
        // [x, x + 1] in the low lane, [x + 2, x + 3] in the high one; packed, then the two halves joined.
        const __m256i packed = _mm256_packus_epi16(_mm256_unpacklo_epi64(vl, vh), zero);
        const __m128i four = _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0x08));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(four, opaque));
    }
    return x;
}
#endif

bool Direct(const SDL_Surface* s) {
    return s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

bool WindowPresenter::Current(const SDL_Surface* window) const {
    return window && window == m_window && window->w == m_windowW && window->h == m_windowH;
}

void WindowPresenter::Layout(int frameW, int frameH, int windowW, int windowH) {
    m_frameW = frameW;
    m_frameH = frameH;
    m_windowW = windowW;
    m_windowH = windowH;
    const float fw = static_cast<float>(frameW), fh = static_cast<float>(frameH);
    m_scale = std::min(static_cast<float>(windowW) / fw, static_cast<float>(windowH) / fh);
    m_offsetX = (static_cast<float>(windowW) - fw * m_scale) * 0.5f;
    m_offsetY = (static_cast<float>(windowH) - fh * m_scale) * 0.5f;
    m_x0 = std::clamp(static_cast<int>(std::lround(m_offsetX)), 0, windowW);
    m_y0 = std::clamp(static_cast<int>(std::lround(m_offsetY)), 0, windowH);
    m_x1 = std::clamp(static_cast<int>(std::lround(m_offsetX + fw * m_scale)), m_x0, windowW);
    m_y1 = std::clamp(static_cast<int>(std::lround(m_offsetY + fh * m_scale)), m_y0, windowH);
    m_oneToOne = m_scale == 1.0f && m_offsetX == std::floor(m_offsetX) && m_offsetY == std::floor(m_offsetY);
    // Pixel centres of the window land between frame pixel centres: the two nearest are blended.
    auto table = [this](int count, int size, float offset, std::vector<int>& index, std::vector<uint32_t>& weight) {
        index.assign(static_cast<size_t>(count), 0);
        weight.assign(static_cast<size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            const float u = std::clamp((static_cast<float>(i) + 0.5f - offset) / m_scale - 0.5f, 0.0f, static_cast<float>(size - 1));
            int at = static_cast<int>(std::floor(u));
            uint32_t w = static_cast<uint32_t>(std::lround((u - static_cast<float>(at)) * 256.0f));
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
    table(windowW, frameW, m_offsetX, m_col, m_colWeight);
    m_colLanes.resize(m_colWeight.size() * 8);
    for (size_t i = 0; i < m_colWeight.size(); ++i)
        for (size_t k = 0; k < 8; ++k) m_colLanes[i * 8 + k] = static_cast<uint16_t>(k < 4 ? 256 - m_colWeight[i] : m_colWeight[i]);
    table(windowH, frameH, m_offsetY, m_row, m_rowWeight);
}

std::vector<WindowPresenter::Area> WindowPresenter::Carry(SDL_Surface* frame, SDL_Surface* window, const std::vector<Rect>& changed,
                                                          bool whole) {
    std::vector<Area> written;
    if (!frame || !window || frame->w <= 0 || frame->h <= 0 || window->w <= 0 || window->h <= 0) return written;
    if (frame->format->format != SDL_PIXELFORMAT_ARGB8888) return written;
    if (frame->w != m_frameW || frame->h != m_frameH || window->w != m_windowW || window->h != m_windowH) {
        Layout(frame->w, frame->h, window->w, window->h);
        whole = true;
    }
    if (window != m_window) whole = true;
    m_window = window;
    const bool locked = SDL_MUSTLOCK(window) && SDL_LockSurface(window) == 0;
    if (whole) {
        FillBars(window);
        Fill(frame, window, Picture());
        written.push_back({0, 0, window->w, window->h});
    } else {
        const auto colBegin = m_col.begin() + m_x0, colEnd = m_col.begin() + m_x1;
        const auto rowBegin = m_row.begin() + m_y0, rowEnd = m_row.begin() + m_y1;
        for (const Rect& r : changed) {
            const int fx0 = static_cast<int>(std::floor(r.x)), fx1 = static_cast<int>(std::ceil(r.x + r.w));
            const int fy0 = static_cast<int>(std::floor(r.y)), fy1 = static_cast<int>(std::ceil(r.y + r.h));
            if (fx1 <= fx0 || fy1 <= fy0) continue;
            // Window pixels that read a changed frame pixel, as either of the two they blend.
            const int x0 = static_cast<int>(std::lower_bound(colBegin, colEnd, fx0 - 1) - m_col.begin());
            const int x1 = static_cast<int>(std::upper_bound(colBegin, colEnd, fx1 - 1) - m_col.begin());
            const int y0 = static_cast<int>(std::lower_bound(rowBegin, rowEnd, fy0 - 1) - m_row.begin());
            const int y1 = static_cast<int>(std::upper_bound(rowBegin, rowEnd, fy1 - 1) - m_row.begin());
            if (x1 <= x0 || y1 <= y0) continue;
            const Area area{x0, y0, x1 - x0, y1 - y0};
            Fill(frame, window, area);
            written.push_back(area);
        }
    }
    if (locked) SDL_UnlockSurface(window);
    return written;
}

void WindowPresenter::Fill(SDL_Surface* frame, SDL_Surface* window, const Area& area) {
    if (area.w <= 0 || area.h <= 0) return;
    const bool direct = Direct(window);
    if (!direct) m_scratch.resize(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
    const auto* src = static_cast<const uint8_t*>(frame->pixels);
    for (int y = 0; y < area.h; ++y) {
        const int wy = area.y + y;
        uint32_t* out = direct ? reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window->pixels) + wy * window->pitch) + area.x
                               : m_scratch.data() + static_cast<size_t>(y) * static_cast<size_t>(area.w);
        const int fy = m_row[static_cast<size_t>(wy)];
        const auto* top = reinterpret_cast<const uint32_t*>(src + fy * frame->pitch);
        if (m_oneToOne) {
            std::memcpy(out, top + m_col[static_cast<size_t>(area.x)], static_cast<size_t>(area.w) * 4);
            for (int x = 0; x < area.w; ++x) out[x] |= kOpaque;
            continue;
        }
        const uint32_t wv = m_rowWeight[static_cast<size_t>(wy)];
        const auto* bottom = reinterpret_cast<const uint32_t*>(src + std::min(fy + 1, m_frameH - 1) * frame->pitch);
        int x = 0;
#if defined(GF_PRESENT_AVX2)
        if (SoftwareBlitter::WideLoops())
            x = BilinearRowAvx2(out, top, bottom, m_col.data() + area.x, m_colLanes.data() + static_cast<size_t>(area.x) * 8, wv, area.w,
                                m_frameW);
#endif
#if defined(__SSE2__)
        // Two neighbours are read at once: not for the frame's last column, which has none.
        for (; x < area.w && m_col[static_cast<size_t>(area.x + x)] + 1 < m_frameW; ++x) {
            const int wx = area.x + x;
            out[x] = Bilinear(top + m_col[static_cast<size_t>(wx)], bottom + m_col[static_cast<size_t>(wx)], m_colWeight[static_cast<size_t>(wx)], wv) | kOpaque;
        }
#endif
        for (; x < area.w; ++x) {
            const int wx = area.x + x;
            const int fx = m_col[static_cast<size_t>(wx)], fx1 = std::min(fx + 1, m_frameW - 1);
            const uint32_t wh = m_colWeight[static_cast<size_t>(wx)];
            const uint32_t upper = Mix(top[fx], top[fx1], wh);
            const uint32_t lower = Mix(bottom[fx], bottom[fx1], wh);
            out[x] = Mix(upper, lower, wv) | kOpaque;
        }
    }
    if (!direct) {
        auto* dst = static_cast<uint8_t*>(window->pixels) + area.y * window->pitch + area.x * window->format->BytesPerPixel;
        SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, m_scratch.data(), area.w * 4, window->format->format, dst,
                          window->pitch);
    }
}

void WindowPresenter::FillBars(SDL_Surface* window) {
    const uint32_t black = SDL_MapRGB(window->format, 0, 0, 0);
    const SDL_Rect bars[4] = {{0, 0, window->w, m_y0},
                              {0, m_y1, window->w, window->h - m_y1},
                              {0, m_y0, m_x0, m_y1 - m_y0},
                              {m_x1, m_y0, window->w - m_x1, m_y1 - m_y0}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(window, &bar, black);
}

}  // namespace gf
