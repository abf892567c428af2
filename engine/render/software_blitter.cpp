#include "engine/render/software_blitter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gf {
namespace {

// x * y / 255 for 8-bit values, rounded.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// One premultiplied pixel over another.
inline uint32_t OverPixel(uint32_t s, uint32_t d) {
    const uint32_t inv = 255 - (s >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t v = Mul255((d >> shift) & 0xff, inv) + ((s >> shift) & 0xff);
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}

void OverRow(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i a = _mm_and_si128(src, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;  // all clear
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xFFFF) {      // all solid
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i alo = _mm_unpacklo_epi8(src, zero), ahi = _mm_unpackhi_epi8(src, zero);
        alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(alo, 0xFF), 0xFF);
        ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(ahi, 0xFF), 0xFF);
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(c255, alo)), c128);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(c255, ahi)), c128);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(_mm_packus_epi16(lo, hi), src));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t p = s[i];
        const uint32_t a = p >> 24;
        if (a == 0) continue;
        d[i] = a == 255 ? p : OverPixel(p, d[i]);
    }
}

void FillRow(uint32_t* d, int n, uint32_t premultiplied) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i src = _mm_set1_epi32(static_cast<int>(premultiplied));
    const __m128i inv = _mm_set1_epi16(static_cast<short>(255 - (premultiplied >> 24)));
    for (; i + 4 <= n; i += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), inv), c128);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), inv), c128);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(_mm_packus_epi16(lo, hi), src));
    }
#endif
    for (; i < n; ++i) d[i] = OverPixel(premultiplied, d[i]);
}

uint32_t PremultiplyPixel(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    return (a << 24) | (Mul255((p >> 16) & 0xff, a) << 16) | (Mul255((p >> 8) & 0xff, a) << 8) | Mul255(p & 0xff, a);
}

// The destination rectangle cut to the clip; false when nothing is left.
bool ClipTo(const SoftwareBlitter::Clip& clip, const SoftwareBlitter::Target& t, int& dx, int& dy, int& sx, int& sy, int& w, int& h) {
    const int x0 = std::max({dx, clip.x0, 0}), y0 = std::max({dy, clip.y0, 0});
    const int x1 = std::min({dx + w, clip.x1, t.width}), y1 = std::min({dy + h, clip.y1, t.height});
    if (x1 <= x0 || y1 <= y0) return false;
    sx += x0 - dx;
    sy += y0 - dy;
    dx = x0;
    dy = y0;
    w = x1 - x0;
    h = y1 - y0;
    return true;
}

}  // namespace

void SoftwareBlitter::Over(const Target& dst, const Clip& clip, int dx, int dy, const Image& src, int sx, int sy, int w, int h) {
    // Keep the source part inside the source.
    if (sx < 0) {
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    w = std::min(w, src.width - sx);
    h = std::min(h, src.height - sy);
    if (w <= 0 || h <= 0 || !ClipTo(clip, dst, dx, dy, sx, sy, w, h)) return;
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst.pixels + static_cast<size_t>(dy + y) * dst.pitch + dx;
        const uint32_t* s = src.pixels + static_cast<size_t>(sy + y) * src.pitch + sx;
        if (src.opaque) std::memcpy(d, s, static_cast<size_t>(w) * 4);
        else OverRow(d, s, w);
    }
}

void SoftwareBlitter::FillOver(const Target& dst, const Clip& clip, int x, int y, int w, int h, uint32_t argb) {
    int sx = 0, sy = 0;
    if (w <= 0 || h <= 0 || !ClipTo(clip, dst, x, y, sx, sy, w, h)) return;
    const uint32_t p = PremultiplyPixel(argb);
    for (int row = 0; row < h; ++row) {
        uint32_t* d = dst.pixels + static_cast<size_t>(y + row) * dst.pitch + x;
        if ((p >> 24) == 255) std::fill(d, d + w, p);
        else FillRow(d, w, p);
    }
}

bool SoftwareBlitter::Premultiply(SDL_Surface* s, std::vector<uint32_t>& out) {
    out.resize(static_cast<size_t>(s->w) * s->h);
    bool opaque = true;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        uint32_t* o = out.data() + static_cast<size_t>(y) * s->w;
        for (int x = 0; x < s->w; ++x) {
            o[x] = PremultiplyPixel(row[x]);
            opaque = opaque && (row[x] >> 24) == 255;
        }
    }
    return opaque;
}

bool SoftwareBlitter::IsOpaque(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 255) return false;
    }
    return true;
}

void SoftwareBlitter::Modulate(SDL_Surface* s, uint32_t tint, bool flipX, bool flipY) {
    const uint32_t tr = tint >> 24, tg = (tint >> 16) & 0xff, tb = (tint >> 8) & 0xff, ta = tint & 0xff;
    const bool tinted = tint != 0xFFFFFFFFu;
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch); };
    for (int y = 0; y < s->h; ++y) {
        uint32_t* r = row(y);
        if (tinted) {
            for (int x = 0; x < s->w; ++x) {
                const uint32_t p = r[x];
                r[x] = (Mul255(p >> 24, ta) << 24) | (Mul255((p >> 16) & 0xff, tr) << 16) | (Mul255((p >> 8) & 0xff, tg) << 8) |
                       Mul255(p & 0xff, tb);
            }
        }
        if (flipX) std::reverse(r, r + s->w);
    }
    if (flipY)
        for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(row(y), row(y) + s->w, row(s->h - 1 - y));
}

}  // namespace gf
