/*
 * Composes 32-bit ARGB pixels into a frame in memory on the CPU, with the source's colour already
 * multiplied by its alpha. A draw call first cuts its area to the clip and the target, then works
 * row by row: it picks the source texels, tints them if the tint is not plain white, and blends
 * them over the frame. Rows go through AVX2, SSE2 and plain loops in turn, each taking up where
 * the wider one stopped, so the three must round alike or seams would show. One flag, g_avx2,
 * switches the widest loops for the whole program. Premultiply prepares a surface's pixels for
 * blending and records per row which columns are not clear, which scaled drawing uses to skip the
 * rest.
 */
#include "engine/render/software_blitter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gf {
namespace {

// x * y / 255 for 8-bit values, rounded.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
    // Adding 128 rounds to nearest, and folding in the high byte turns a division by 256 into one
    // by 255. With 255 * 255, t is 65153 and the result (65153 + 254) >> 8 = 255. No intermediate
    // exceeds 65407, so the vector loops can do the same in unsigned 16-bit lanes.
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// One premultiplied pixel over another.
inline uint32_t OverPixel(uint32_t s, uint32_t d) {
    // Half-transparent red 0x80800000 over solid blue 0xFF0000FF leaves inv = 127: alpha 127 + 128
    // = 255, red 128, blue 127, so 0xFF80007F.
    const uint32_t inv = 255 - (s >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The cap at 255 keeps a sum that is too large from carrying into the next channel; the
        // vector loops get the same from a saturating add.
        const uint32_t v = Mul255((d >> shift) & 0xff, inv) + ((s >> shift) & 0xff);
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The functions below carry their own target attribute, so the rest of the program can be built
// for processors without AVX2. They may be called only when g_avx2 is set.
#define GF_BLIT_AVX2 1
#include <immintrin.h>
// The same arithmetic as the SSE2 loops below, eight pixels at a time, for processors that have it.

// Eight premultiplied pixels over the eight at `d`.
__attribute__((target("avx2"))) inline void OverAvx2(uint32_t* d, __m256i src) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c255 = _mm256_set1_epi16(255);
    const __m256i c128 = _mm256_set1_epi16(128);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // Picks each pixel's alpha into all four of its 16-bit lanes.
    const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6, 7, 14,
                                            15, 14, 15, 14, 15, 14, 15);
    // Skipping a clear group relies on clear pixels being zero in their colour too, as
    // PremultiplyPixel makes them. Leftover colour would be ignored here but added in a group that
    // mixes clear and visible pixels.
    const __m256i a = _mm256_and_si256(src, alphaMask);
    if (_mm256_testz_si256(a, a)) return;  // all clear
    if (static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphaMask))) == 0xFFFFFFFFu) {  // all solid
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), src);
        return;
    }
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    // Unpacking interleaves within each 128-bit half, so lo and hi don't hold the first and last
    // four pixels. The pack at the end works by halves as well and puts the pixels back in order.
    const __m256i slo = _mm256_unpacklo_epi8(src, zero), shi = _mm256_unpackhi_epi8(src, zero);
    const __m256i alo = _mm256_shuffle_epi8(slo, spread), ahi = _mm256_shuffle_epi8(shi, spread);
    // The product plus 128 can pass 32767, but the low 16 bits hold it whole and the shifts below
    // are logical, so the lanes act as unsigned.
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), _mm256_sub_epi16(c255, alo)), c128);
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), _mm256_sub_epi16(c255, ahi)), c128);
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_adds_epu8(_mm256_packus_epi16(lo, hi), src));
}

// Blends whole groups of eight and returns how many pixels that was; the caller must finish the
// remaining zero to seven.
__attribute__((target("avx2"))) int OverRowAvx2(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) OverAvx2(d + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
    return i;
}

// Eight premultiplied pixels times per-channel factors (a, r, g, b in 16-bit lanes, as TintRow).
__attribute__((target("avx2"))) inline __m256i TintAvx2(__m256i v, __m256i factors) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c128 = _mm256_set1_epi16(128);
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), factors), c128);
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), factors), c128);
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
    return _mm256_packus_epi16(lo, hi);
}

// Premultiplies a row from x on in whole steps of eight solid or eight clear pixels (most of a
// background, or a glow's corners), keeping the same account as the plain loop; returns where it
// stopped: at the first step with partial pixels, or at the row's ragged end.
__attribute__((target("avx2"))) int PremultiplyRunAvx2(const uint32_t* row, uint32_t* out, int x, int n, int& first, int& end,
                                                       bool& opaque) {
    // The caller owns first, end and opaque and carries them across calls for one row, so this
    // only updates them and never resets them.
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 8 <= n; x += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
        const __m256i a = _mm256_and_si256(v, alphaMask);
        if (_mm256_testz_si256(a, a)) {
            // Zeros are written instead of the source, since a clear pixel may still hold a colour
            // that must not reach the blend.
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_setzero_si256());
            opaque = false;
        } else if (static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphaMask))) == 0xFFFFFFFFu) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), v);
            first = std::min(first, x);
            // x only grows along a row, so the latest visible group sets the end without a
            // comparison.
            end = x + 8;
        } else {
            // A group with partial alpha is left untouched for the plain loop, which does the
            // actual multiplication.
            break;
        }
    }
    return x;
}

// The processor is asked once, at start-up. This must stay above g_avx2, which is initialised from
// it, as variables in one source file are set up in the order they are defined.
const bool g_hasAvx2 = __builtin_cpu_supports("avx2");
bool g_avx2 = g_hasAvx2;
#endif

// Blends n premultiplied pixels from s over d, with i carried from one loop to the next. For n =
// 13 with AVX2 and SSE2, the first loop does 8 pixels, the second 4 and the plain one the last.
void OverRow(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
#if defined(GF_BLIT_AVX2)
    if (g_avx2 && n >= 8) i = OverRowAvx2(d, s, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i a = _mm_and_si128(src, alphaMask);
        // SSE2 lacks the single-instruction zero test used in the AVX2 version, so the alphas are
        // compared and the byte mask checked. 0xFFFF means all sixteen bytes matched.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;  // all clear
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xFFFF) {      // all solid
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i alo = _mm_unpacklo_epi8(src, zero), ahi = _mm_unpackhi_epi8(src, zero);
        // 0xFF selects lane 3, the alpha, for all four lanes of a pixel. SSE2 has no byte shuffle,
        // so the low and the high pixel of each register are spread in two steps.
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
        // Both shortcuts give what OverPixel would: a zero pixel leaves the frame as it is, and a
        // solid one has inv = 0 and replaces it.
        if (a == 0) continue;
        d[i] = a == 255 ? p : OverPixel(p, d[i]);
    }
}

#if defined(__SSE2__)
// Four pixels' channels times factors in 16-bit lanes (the same four for each pixel), over 255 and
// rounded as Mul255 does.
inline __m128i MulLanes(__m128i pixels, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c128 = _mm_set1_epi16(128);
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), factors), c128);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), factors), c128);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    return _mm_packus_epi16(lo, hi);
}
#endif

// The colour must already be premultiplied. As it is the same for the whole row, its inverse alpha
// is worked out once and shared by all lanes, with no test for clear or solid groups.
void FillRow(uint32_t* d, int n, uint32_t premultiplied) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i src = _mm_set1_epi32(static_cast<int>(premultiplied));
    const __m128i inv = _mm_set1_epi16(static_cast<short>(255 - (premultiplied >> 24)));
    for (; i + 4 <= n; i += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(MulLanes(dst, inv), src));
    }
#endif
    for (; i < n; ++i) d[i] = OverPixel(premultiplied, d[i]);
}

// Takes ARGB with unscaled colour. Half-transparent red 0x80FF0000 becomes 0x80800000, as 255 *
// 128 / 255 is 128. A clear pixel becomes 0 and loses its colour, which the blending loops count
// on.
uint32_t PremultiplyPixel(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    return (a << 24) | (Mul255((p >> 16) & 0xff, a) << 16) | (Mul255((p >> 8) & 0xff, a) << 8) | Mul255(p & 0xff, a);
}

// The destination rectangle cut to the clip; false when nothing is left.
bool ClipTo(const SoftwareBlitter::Clip& clip, const SoftwareBlitter::Target& t, int& dx, int& dy, int& sx, int& sy, int& w, int& h) {
    // The right and bottom limits are exclusive. A rectangle at dx = -5 with w = 20 and a clip
    // starting at 0 is cut to dx = 0 and w = 15.
    const int x0 = std::max({dx, clip.x0, 0}), y0 = std::max({dy, clip.y0, 0});
    const int x1 = std::min({dx + w, clip.x1, t.width}), y1 = std::min({dy + h, clip.y1, t.height});
    // The reference parameters are still unchanged at this point; they are written only when
    // something is left to draw.
    if (x1 <= x0 || y1 <= y0) return false;
    // The source start moves by as much as was cut at the left and top, so the remaining pixels
    // keep their place in the picture.
    sx += x0 - dx;
    sy += y0 - dy;
    dx = x0;
    dy = y0;
    w = x1 - x0;
    h = y1 - y0;
    return true;
}

// Per-channel factors (in 0..255) that multiply a premultiplied pixel by a tint: the colour by
// its colour and alpha, the alpha by its alpha.
struct TintFactors {
    // a must stay declared first: members are initialised in declaration order, and r, g and b are
    // computed from it.
    uint32_t a, r, g, b;
    bool white;
    // The tint is RGBA with red in the top byte, unlike the pixels, which have alpha there. For
    // 0xFF000080, a is 128, r is 255 * 128 / 255 = 128, and g and b are 0.
    explicit TintFactors(uint32_t rgba)
        : a(rgba & 0xff), r(Mul255(rgba >> 24, a)), g(Mul255((rgba >> 16) & 0xff, a)), b(Mul255((rgba >> 8) & 0xff, a)),
          white(rgba == 0xFFFFFFFFu) {}
    // The tint's alpha is already folded into r, g and b, so one multiplication per channel keeps
    // the pixel premultiplied.
    uint32_t Apply(uint32_t p) const {
        return (Mul255(p >> 24, a) << 24) | (Mul255((p >> 16) & 0xff, r) << 16) | (Mul255((p >> 8) & 0xff, g) << 8) |
               Mul255(p & 0xff, b);
    }
};

// Changes the row in place, so callers hand it gathered copies and not the source picture itself.
void TintRow(uint32_t* p, int n, const TintFactors& t) {
    int i = 0;
#if defined(__SSE2__)
    // The arguments run from the highest lane down, which puts blue in lane 0, where unpacking
    // places a pixel's low byte. The factors appear twice because each widened register holds two
    // pixels.
    const __m128i f = _mm_set_epi16(static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g),
                                    static_cast<short>(t.b), static_cast<short>(t.a), static_cast<short>(t.r),
                                    static_cast<short>(t.g), static_cast<short>(t.b));
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), MulLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), f));
#endif
    for (; i < n; ++i) p[i] = t.Apply(p[i]);
}

#if defined(GF_BLIT_AVX2)
// Same lane order as in TintRow, repeated four times for the four pixels in a widened 256-bit
// register.
__attribute__((target("avx2"))) inline __m256i FactorsAvx2(const TintFactors& t) {
    const auto a = static_cast<short>(t.a), r = static_cast<short>(t.r), g = static_cast<short>(t.g), b = static_cast<short>(t.b);
    return _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
}

// What a scaled row does below, eight pixels at a time: the source pixel of each column, tinted,
// over the frame (or copied, for an opaque untinted picture). Returns how many pixels it did.
__attribute__((target("avx2"))) int ScaledRowAvx2(uint32_t* d, const uint32_t* s, const int* columns, int n, const TintFactors& t,
                                                  bool copy) {
    const __m256i factors = FactorsAvx2(t);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i));
        // Each entry of columns is an index into the source row, and the scale of 4 turns it into
        // a byte offset.
        __m256i p = _mm256_i32gather_epi32(reinterpret_cast<const int*>(s), at, 4);
        if (copy) {
            // copy implies a white tint, so skipping both tint and blend loses nothing.
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), p);
            continue;
        }
        if (!t.white) p = TintAvx2(p, factors);
        OverAvx2(d + i, p);
    }
    return i;
}

// A row of a turned picture, eight pixels at a time: texel (u, v) = (Au x + ku, Av x + kv) at each
// pixel centre x, with the arithmetic of the plain loop, so both pick the same texels.
__attribute__((target("avx2"))) int AffineRowAvx2(uint32_t* d, int x0, int n, const SoftwareBlitter::Image& src, float Au, float ku,
                                                  float Av, float kv, const TintFactors& t) {
    const __m256i factors = FactorsAvx2(t);
    const __m256 au = _mm256_set1_ps(Au), bu = _mm256_set1_ps(ku), av = _mm256_set1_ps(Av), bv = _mm256_set1_ps(kv);
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256i zero = _mm256_setzero_si256(), steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i maxU = _mm256_set1_epi32(src.width - 1), maxV = _mm256_set1_epi32(src.height - 1);
    const __m256i pitch = _mm256_set1_epi32(src.pitch);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // Each centre is built from its integer column and not by adding steps to the last one, so
        // rounding errors don't build up along the row.
        const __m256 cx = _mm256_add_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x0 + i), steps)), half);
        // Truncating and then clamping is what Texel does per pixel. The clamp also keeps the
        // gather below from reading outside the picture.
        const __m256i su = _mm256_min_epi32(_mm256_max_epi32(_mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(au, cx), bu)), zero), maxU);
        const __m256i sv = _mm256_min_epi32(_mm256_max_epi32(_mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(av, cx), bv)), zero), maxV);
        __m256i p = _mm256_i32gather_epi32(reinterpret_cast<const int*>(src.pixels), _mm256_add_epi32(_mm256_mullo_epi32(sv, pitch), su), 4);
        if (!t.white) p = TintAvx2(p, factors);
        OverAvx2(d + i, p);
    }
    return i;
}
#endif

// A texel index from a coordinate: truncation gives the same as flooring once clamped to the
// picture, without a library call per pixel.
inline int Texel(float coordinate, int size) { return std::clamp(static_cast<int>(coordinate), 0, size - 1); }

// Rows gathered from a scaled source before they are blended; reused so drawing allocates nothing.
std::vector<uint32_t>& RowBuffer(size_t n) {
    // There is one buffer per thread, which grows and never shrinks. It comes back with old
    // contents, and a later request on the same thread shares the storage, so a caller must fill
    // and use it before anything else asks for it.
    thread_local std::vector<uint32_t> row;
    if (row.size() < n) row.resize(n);
    return row;
}

}  // namespace

void SoftwareBlitter::Over(const Target& dst, const Clip& clip, int dx, int dy, const Image& src, int sx, int sy, int w, int h) {
    // Keep the source part inside the source.
    if (sx < 0) {
        // Columns left of the picture are dropped and the destination moves along: sx = -3, dx =
        // 10 and w = 8 become sx = 0, dx = 13 and w = 5.
        dx -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        h += sy;
        sy = 0;
    }
    // The source limits are applied before ClipTo, which can only shrink the rectangle and move
    // its start inward, so the part stays inside the source.
    w = std::min(w, src.width - sx);
    h = std::min(h, src.height - sy);
    if (w <= 0 || h <= 0 || !ClipTo(clip, dst, dx, dy, sx, sy, w, h)) return;
    for (int y = 0; y < h; ++y) {
        // The pitch counts pixels, not bytes, as it is added to a uint32_t pointer. dy + y can't
        // be negative after ClipTo, so the cast keeps its value.
        uint32_t* d = dst.pixels + static_cast<size_t>(dy + y) * static_cast<size_t>(dst.pitch) + dx;
        const uint32_t* s = src.pixels + static_cast<size_t>(sy + y) * static_cast<size_t>(src.pitch) + sx;
        // An opaque source replaces the frame outright. The flag must hold for the whole picture,
        // since a partly clear pixel would be copied without blending; the two rows must not
        // overlap either.
        if (src.opaque) std::memcpy(d, s, static_cast<size_t>(w) * 4);
        else OverRow(d, s, w);
    }
}

void SoftwareBlitter::ScaledOver(const Target& dst, const Clip& clip, float x, float y, float w, float h, const Image& src,
                                 int sx, int sy, int sw, int sh, uint32_t tintRgba, bool flipX, bool flipY) {
    // A positive w and h also protect the divisions for du and dv below.
    if (!src.pixels || w <= 0 || h <= 0 || (tintRgba & 0xff) == 0) return;
    // Cutting the part to the picture leaves the destination rectangle alone, unlike in Over: what
    // remains of the part is stretched across the full w by h.
    sx = std::clamp(sx, 0, src.width);
    sy = std::clamp(sy, 0, src.height);
    sw = std::min(sw, src.width - sx);
    sh = std::min(sh, src.height - sy);
    if (sw <= 0 || sh <= 0) return;
    // Whole pixels covered, before and after the clip.
    const int px0 = FirstCentre(x), px1 = FirstCentre(x + w), py0 = FirstCentre(y), py1 = FirstCentre(y + h);
    // The end is found with the same function as the start and is exclusive, so two pictures that
    // meet at one coordinate neither share a column nor leave a gap.
    const int cx0 = std::max({px0, clip.x0, 0}), cx1 = std::min({px1, clip.x1, dst.width});
    const int cy0 = std::max({py0, clip.y0, 0}), cy1 = std::min({py1, clip.y1, dst.height});
    if (cx1 <= cx0 || cy1 <= cy0) return;
    const int n = cx1 - cx0;
    // Source column of each destination column; the same arithmetic for every clip.
    thread_local std::vector<int> columns;
    columns.resize(static_cast<size_t>(n));
    const float du = static_cast<float>(sw) / w, dv = static_cast<float>(sh) / h;
    for (int i = 0; i < n; ++i) {
        // Each pixel centre is mapped back from the unclipped x. With x = 0, w = 4 and sw = 2, du
        // is 0.5 and the four columns read texels 0, 0, 1, 1. The clamp catches rounding at the
        // edges.
        int u = static_cast<int>((static_cast<float>(cx0 + i) + 0.5f - x) * du);
        u = std::clamp(u, 0, sw - 1);
        // A flip mirrors within the chosen part and not the whole picture, turning 0, 0, 1, 1 into
        // 1, 1, 0, 0. The list thus only rises or only falls, which the binary searches below
        // need.
        columns[static_cast<size_t>(i)] = sx + (flipX ? sw - 1 - u : u);
    }
    const TintFactors tint(tintRgba);
    // An opaque picture under a tint still has to be blended, as the tint may lower its alpha.
    const bool copy = src.opaque && tint.white;
    std::vector<uint32_t>& row = RowBuffer(static_cast<size_t>(n));
    for (int py = cy0; py < cy1; ++py) {
        int v = static_cast<int>((static_cast<float>(py) + 0.5f - y) * dv);
        v = std::clamp(v, 0, sh - 1);
        const int sourceRow = sy + (flipY ? sh - 1 - v : v);
        // sx is not added here because the entries of columns already include it.
        const uint32_t* s = src.pixels + static_cast<size_t>(sourceRow) * static_cast<size_t>(src.pitch);
        uint32_t* d = dst.pixels + static_cast<size_t>(py) * static_cast<size_t>(dst.pitch) + cx0;
        int i = 0, end = n;
        // spans holds two numbers per source row, the first visible column and the one after the
        // last, as Premultiply writes them. A plain copy doesn't use them, since it has no clear
        // pixels to skip.
        if (src.spans && !copy) {
            // Only the columns that fall on the row's pixels that are not clear.
            const int first = src.spans[sourceRow * 2], last = src.spans[sourceRow * 2 + 1];
            // A row with nothing visible is stored as 0, 0 and is skipped whole.
            if (first >= last) continue;
            const int* c = columns.data();
            if (!flipX) {
                // The columns rise here, so both searches find the first entry at or past a limit.
                // For columns 0, 0, 1, 1 and the span 1 to 2, i is 2 and end is 4.
                i = static_cast<int>(std::lower_bound(c, c + n, first) - c);
                end = static_cast<int>(std::lower_bound(c, c + n, last) - c);
            } else {
                // Flipped columns fall, so the searches run in descending order: the first entry
                // at or below last - 1 starts the run, and the first below first ends it. Columns
                // 1, 1, 0, 0 with the span 1 to 2 give i = 0 and end = 2.
                i = static_cast<int>(std::lower_bound(c, c + n, last - 1, std::greater<int>()) - c);
                end = static_cast<int>(std::lower_bound(c, c + n, first - 1, std::greater<int>()) - c);
            }
            if (end <= i) continue;
            // d and cols must skip the same number of columns, or the picture would shift
            // sideways.
            d += i;
        }
        const int* cols = columns.data() + i;
        const int count = end - i;
        // From here i counts within the trimmed run, no longer from the clip's left edge.
        i = 0;
#if defined(GF_BLIT_AVX2)
        if (g_avx2) i = ScaledRowAvx2(d, s, cols, count, tint, copy);
#endif
        if (copy) {
            for (; i < count; ++i) d[i] = s[cols[i]];
            continue;
        }
        // What is left (the whole row without AVX2) is gathered and blended by the SSE2 loops.
        const int left = count - i;
        // Only the pixels not yet drawn are gathered, packed to the buffer's start. It has room
        // for n, and left is never more than that.
        for (int k = 0; k < left; ++k) row[static_cast<size_t>(k)] = s[cols[i + k]];
        if (!tint.white) TintRow(row.data(), left, tint);
        OverRow(d + i, row.data(), left);
    }
}

namespace {

// Two triangles (a, b, c), (a, c, d) making a parallelogram, drawn as one: per row the span of
// pixels inside is solved for, so the loop over it tests nothing. False when they are not one.
bool ParallelogramOver(const SoftwareBlitter::Target& dst, int cx0, int cy0, int cx1, int cy1, const SoftwareBlitter::Vertex* v,
                       const SoftwareBlitter::Image& src, const TintFactors& tint) {
    // The two triangles are expected as a, b, c, a, c, d, so the fourth corner is the sixth
    // vertex.
    const SoftwareBlitter::Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
    auto same = [](const SoftwareBlitter::Vertex& p, const SoftwareBlitter::Vertex& q) {
        return p.x == q.x && p.y == q.y && p.u == q.u && p.v == q.v;
    };
    // The repeated corners must match exactly, in place and in texture coordinates. Otherwise the
    // caller draws the triangles one by one.
    if (!same(v[3], a) || !same(v[4], c)) return false;
    const float tolerance = 1e-3f;
    // The margin grows with the value compared: around 0 it is 0.001, at 500 about 0.5. The added
    // 1 keeps it from vanishing near zero.
    auto near = [tolerance](float x, float y) { return std::fabs(x - y) <= tolerance * (1.0f + std::fabs(y)); };
    // d = a + (c - b), in place and in the picture.
    if (!near(d.x, a.x + c.x - b.x) || !near(d.y, a.y + c.y - b.y) || !near(d.u, a.u + c.u - b.u) || !near(d.v, a.v + c.v - b.v))
        return false;
    // P = a + s (b - a) + t (d - a); s and t from P by the inverse.
    const float ex = b.x - a.x, ey = b.y - a.y, fx = d.x - a.x, fy = d.y - a.y;
    // det is the cross product of the two sides and is zero when the shape has collapsed to a
    // line. Returning true then tells the caller that both triangles are dealt with.
    const float det = ex * fy - ey * fx;
    if (det == 0.0f || !std::isfinite(det)) return true;  // nothing to draw
    const float inv = 1.0f / det;
    // s = As x + Bs y + Cs, t = At x + Bt y + Ct.
    const float As = fy * inv, Bs = -fx * inv, Cs = -(As * a.x + Bs * a.y);
    // With a = (10, 0), b = (30, 0) and d = (10, 10), det is 200, As = 0.05, Bs = 0 and Cs = -0.5,
    // so s runs from 0 at x = 10 to 1 at x = 30.
    const float At = -ey * inv, Bt = ex * inv, Ct = -(At * a.x + Bt * a.y);
    // Texel coordinates are affine in s and t, hence in x and y.
    const float W = static_cast<float>(src.width), H = static_cast<float>(src.height);
    // Vertex u and v are fractions of the picture, scaled here to texels. In the example above, u
    // from 0 to 1 along s on a picture 40 wide gives Au = 40 * 0.05 = 2 texels per pixel.
    const float du_s = (b.u - a.u) * W, du_t = (d.u - a.u) * W, dv_s = (b.v - a.v) * H, dv_t = (d.v - a.v) * H;
    const float Au = du_s * As + du_t * At, Bu = du_s * Bs + du_t * Bt, Cu = a.u * W + du_s * Cs + du_t * Ct;
    const float Av = dv_s * As + dv_t * At, Bv = dv_s * Bs + dv_t * Bt, Cv = a.v * H + dv_s * Cs + dv_t * Ct;
    const int y0 = std::max(SoftwareBlitter::FirstCentre(std::min({a.y, b.y, c.y, d.y})), cy0);
    const int y1 = std::min(SoftwareBlitter::FirstCentre(std::max({a.y, b.y, c.y, d.y})), cy1);
    // The clip may be empty or inverted here, and the lower bound of 1 keeps a negative width from
    // turning into a huge size.
    std::vector<uint32_t>& row = RowBuffer(static_cast<size_t>(std::max(1, cx1 - cx0)));
    for (int py = y0; py < y1; ++py) {
        const float cy = static_cast<float>(py) + 0.5f;
        // Where 0 <= s < 1 and 0 <= t < 1 along the row.
        float lo = -1e30f, hi = 1e30f;
        bool empty = false;
        auto limit = [&](float A, float k) {  // 0 <= A x + k < 1
            if (A == 0.0f) {
                // With A = 0 the value doesn't change along the row, so the row passes or fails
                // this limit as a whole, and dividing by A is avoided.
                empty = empty || k < 0.0f || k >= 1.0f;
                return;
            }
            // These are the x where the expression reaches 0 and 1. For A = 0.05 and k = -0.5 they
            // are 10 and 30; a negative A swaps them, hence the min and max below.
            const float r0 = -k / A, r1 = (1.0f - k) / A;
            lo = std::max(lo, std::min(r0, r1));
            hi = std::min(hi, std::max(r0, r1));
        };
        limit(As, Bs * cy + Cs);
        limit(At, Bt * cy + Ct);
        // Written as a negated comparison so that a NaN in either limit skips the row too.
        if (empty || !(hi > lo)) continue;
        const int x0 = std::max(SoftwareBlitter::FirstCentre(lo), cx0), x1 = std::min(SoftwareBlitter::FirstCentre(hi), cx1);
        if (x1 <= x0) continue;
        // y is fixed within the row, so its share of the texel coordinates is folded into two
        // constants and the loop varies only x.
        const float ku = Bu * cy + Cu, kv = Bv * cy + Cv;
        const int n = x1 - x0;
        uint32_t* out = dst.pixels + static_cast<size_t>(py) * static_cast<size_t>(dst.pitch) + x0;
        int i = 0;
#if defined(GF_BLIT_AVX2)
        if (g_avx2) i = AffineRowAvx2(out, x0, n, src, Au, ku, Av, kv, tint);
#endif
        const int left = n - i;
        for (int k = 0; k < left; ++k) {
            // The centre must be computed just as in AffineRowAvx2, or the last few pixels of a
            // row could pick other texels than the rest.
            const float cx = static_cast<float>(x0 + i + k) + 0.5f;
            const int su = Texel(Au * cx + ku, src.width), sv = Texel(Av * cx + kv, src.height);
            row[static_cast<size_t>(k)] = src.pixels[static_cast<ptrdiff_t>(sv) * src.pitch + su];
        }
        if (!tint.white) TintRow(row.data(), left, tint);
        OverRow(out + i, row.data(), left);
    }
    return true;
}

}  // namespace

// Takes vertices three at a time, ignores one or two left over at the end, and applies one tint to
// the whole batch. Pairs that form a parallelogram take the faster route by spans; the rest are
// tested pixel by pixel.
void SoftwareBlitter::TrianglesOver(const Target& dst, const Clip& clip, const Vertex* vertices, int count, const Image& src,
                                    uint32_t tintRgba) {
    if (!src.pixels || src.width <= 0 || src.height <= 0 || (tintRgba & 0xff) == 0) return;
    const TintFactors tint(tintRgba);
    const int cx0 = std::max(clip.x0, 0), cx1 = std::min(clip.x1, dst.width);
    const int cy0 = std::max(clip.y0, 0), cy1 = std::min(clip.y1, dst.height);
    for (int t = 0; t + 3 <= count; t += 3) {
        if (t + 6 <= count && ParallelogramOver(dst, cx0, cy0, cx1, cy1, vertices + t, src, tint)) {
            // Together with the loop's own step this moves past all six vertices of the pair.
            t += 3;
            continue;
        }
        Vertex a = vertices[t], b = vertices[t + 1], c = vertices[t + 2];
        // Edge functions of a triangle wound one way; the other winding is swapped into it.
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // This is twice the signed area; a zero or non-finite value can't be used for the weights
        // below.
        if (area == 0.0f || !std::isfinite(area)) continue;
        // Whole vertices are swapped, so the texture coordinates stay with their corners.
        if (area < 0) {
            std::swap(b, c);
            area = -area;
        }
        const int x0 = std::max(SoftwareBlitter::FirstCentre(std::min({a.x, b.x, c.x})), cx0);
        const int x1 = std::min(SoftwareBlitter::FirstCentre(std::max({a.x, b.x, c.x})), cx1);
        const int y0 = std::max(SoftwareBlitter::FirstCentre(std::min({a.y, b.y, c.y})), cy0);
        const int y1 = std::min(SoftwareBlitter::FirstCentre(std::max({a.y, b.y, c.y})), cy1);
        if (x1 <= x0 || y1 <= y0) continue;
        // Edge i is opposite vertex i: w_i(p) = A_i * px + B_i * py + C_i.
        const Vertex* v[3] = {&a, &b, &c};
        float A[3], B[3], C[3];
        bool topLeft[3];
        for (int i = 0; i < 3; ++i) {
            const Vertex& p = *v[(i + 1) % 3];
            const Vertex& q = *v[(i + 2) % 3];
            // For a = (0, 0), b = (4, 0), c = (0, 4), the edge opposite a gets A = -4, B = -4, C =
            // 16. At the centre (0.5, 0.5) the three functions give 12, 2 and 2, which add up to
            // the area of 16.
            A[i] = p.y - q.y;
            B[i] = q.x - p.x;
            C[i] = p.x * q.y - p.y * q.x;
            // A pixel centre exactly on an edge belongs to the triangle whose edge is top or left.
            topLeft[i] = A[i] > 0 || (A[i] == 0 && B[i] < 0);
        }
        const float inv = 1.0f / area;
        const float uScale = static_cast<float>(src.width), vScale = static_cast<float>(src.height);
        for (int py = y0; py < y1; ++py) {
            const float cy = static_cast<float>(py) + 0.5f;
            uint32_t* d = dst.pixels + static_cast<size_t>(py) * static_cast<size_t>(dst.pitch);
            for (int px = x0; px < x1; ++px) {
                const float cx = static_cast<float>(px) + 0.5f;
                float w[3];
                bool inside = true;
                for (int i = 0; i < 3 && inside; ++i) {
                    w[i] = A[i] * cx + B[i] * cy + C[i];
                    // Two triangles on either side of a shared edge run along it in opposite
                    // directions, which flips the signs of A and B. A centre exactly on the edge
                    // is therefore claimed by one of them, so a translucent mesh isn't blended
                    // twice there.
                    inside = w[i] > 0 || (w[i] == 0 && topLeft[i]);
                }
                if (!inside) continue;
                // Each edge value over the area is the weight of the opposite corner: 12 / 16 =
                // 0.75 for a in the example above. The third follows from the other two, so they
                // add up to one.
                const float l0 = w[0] * inv, l1 = w[1] * inv, l2 = 1.0f - l0 - l1;
                const float u = (l0 * a.u + l1 * b.u + l2 * c.u) * uScale;
                const float vv = (l0 * a.v + l1 * b.v + l2 * c.v) * vScale;
                const int su = Texel(u, src.width), sv = Texel(vv, src.height);
                uint32_t p = src.pixels[static_cast<ptrdiff_t>(sv) * src.pitch + su];
                if (!tint.white) p = tint.Apply(p);
                const uint32_t alpha = p >> 24;
                if (alpha == 0) continue;
                d[px] = alpha == 255 ? p : OverPixel(p, d[px]);
            }
        }
    }
}

void SoftwareBlitter::FillOver(const Target& dst, const Clip& clip, int x, int y, int w, int h, uint32_t argb) {
    // ClipTo also moves a source position, which a plain fill doesn't have; these two only stand
    // in for it.
    int sx = 0, sy = 0;
    if (w <= 0 || h <= 0 || !ClipTo(clip, dst, x, y, sx, sy, w, h)) return;
    // argb comes in with unscaled colour and is converted once for all rows.
    const uint32_t p = PremultiplyPixel(argb);
    for (int row = 0; row < h; ++row) {
        uint32_t* d = dst.pixels + static_cast<size_t>(y + row) * static_cast<size_t>(dst.pitch) + x;
        // A solid colour just overwrites the row, without reading the frame.
        if ((p >> 24) == 255) std::fill(d, d + w, p);
        else FillRow(d, w, p);
    }
}

bool SoftwareBlitter::Premultiply(SDL_Surface* s, std::vector<uint32_t>& out, std::vector<uint16_t>* spans) {
    // The output is packed with no padding, so its pitch is the surface's width, whatever the
    // surface's own pitch is.
    out.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    if (spans) spans->assign(static_cast<size_t>(s->h) * 2, 0);
    bool opaque = true;
    for (int y = 0; y < s->h; ++y) {
        // SDL gives the pitch in bytes, so the row is found through a byte pointer. The pixels are
        // read as 32-bit values with alpha in the top byte.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        uint32_t* o = out.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w);
        // These starting values mean that no visible pixel has been found; end > first fails for
        // them, and the row keeps its span of 0, 0.
        int first = s->w, end = 0;
        for (int x = 0; x < s->w;) {
#if defined(GF_BLIT_AVX2)
            // The wide run and the plain loop take turns. In a row of 20 with 8 solid and then 8
            // mixed pixels, the run stops at 8, the plain loop goes on to 16, the run finds fewer
            // than 8 left, and the plain loop finishes.
            if (g_avx2) x = PremultiplyRunAvx2(row, o, x, s->w, first, end, opaque);
#endif
            const int stop = std::min(s->w, x + 8);
            for (; x < stop; ++x) {
                o[x] = PremultiplyPixel(row[x]);
                // The source alpha is tested, not the result, though the two are the same, as
                // premultiplying leaves alpha alone.
                opaque = opaque && (row[x] >> 24) == 255;
                if (row[x] >> 24) {
                    first = std::min(first, x);
                    end = x + 1;
                }
            }
        }
        if (spans && end > first) {
            (*spans)[static_cast<size_t>(y) * 2] = static_cast<uint16_t>(first);
            (*spans)[static_cast<size_t>(y) * 2 + 1] = static_cast<uint16_t>(end);
        }
    }
    return opaque;
}

bool SoftwareBlitter::IsOpaque(SDL_Surface* s) {
    // Stops at the first pixel that isn't solid, so the full surface is read only when it is
    // opaque or nearly so. An empty surface counts as opaque, as it does in Premultiply.
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 255) return false;
    }
    return true;
}

void SoftwareBlitter::Modulate(SDL_Surface* s, uint32_t tint, bool flipX, bool flipY) {
    // Each channel is multiplied only by its own part of the tint, for pixels whose colour isn't
    // premultiplied. 0xFFFFFF80 turns solid red 0xFFFF0000 into 0x80FF0000, where TintFactors
    // would give 0x80800000.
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
    // Swapping the upper half with its mirror rows turns the picture over in place. With five
    // rows, 0 trades with 4 and 1 with 3, and the middle one stays.
    if (flipY)
        for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(row(y), row(y) + s->w, row(s->h - 1 - y));
}

bool SoftwareBlitter::WideLoops() {
#if defined(GF_BLIT_AVX2)
    // Reports the current switch, which can be off on a processor that has AVX2.
    return g_avx2;
#else
    return false;
#endif
}

bool SoftwareBlitter::UseWideLoops(bool on) {
#if defined(GF_BLIT_AVX2)
    // The former setting is returned so that a caller can put it back afterwards. Asking for the
    // wide loops on a processor without AVX2 leaves them off.
    const bool was = g_avx2;
    g_avx2 = on && g_hasAvx2;
    return was;
#else
    (void)on;
    return false;
#endif
}

}  // namespace gf
