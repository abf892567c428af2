/*
 * Checks the software blitter's pixel output against slow, plain formulas and against itself under
 * different settings. Pixels are 32-bit words with alpha in the top byte, then red, green and
 * blue, and image sources carry colour already multiplied by alpha. The first tests draw into a
 * small solid Frame and compare its pixels with values worked out by Over, Pixel and a
 * nearest-pixel lookup, within a small tolerance or exactly. Later ones draw the same thing twice,
 * split into clips, with wide loops on and off, or with and without row spans, and demand
 * identical results.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/render/software_blitter.h"

namespace gf {
namespace {

// Straight "premultiplied over" on one channel, the reference the fast loops must match.
int Over(int s, int a, int d) { return s + (d * (255 - a) + 127) / 255; }

// No clamping or masking: a part above 255 would spill into the next channel, so callers pass
// 0..255.
uint32_t Pixel(int a, int r, int g, int b) { return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

// Compares channel by channel, as a difference of one in a high channel is a huge difference
// between the packed words. The predicate assertions below pass the tolerance explicitly, since
// they need all three arguments.
bool Close(uint32_t x, uint32_t y, int tolerance = 1) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((x >> shift) & 0xff) - int((y >> shift) & 0xff)) > tolerance) return false;
    return true;
}

// Each case starts from a fresh Frame, since blending depends on what is already there. target()
// points into px, so the Frame must outlive the draw.
struct Frame {
    static constexpr int W = 16, H = 8;
    std::vector<uint32_t> px = std::vector<uint32_t>(W * H, Pixel(255, 200, 100, 50));
    SoftwareBlitter::Target target() { return {px.data(), W, W, H}; }
};

TEST(SoftwareBlitter, OverMatchesReferenceAcrossWidthsAndAlphas) {
    // Widths around the four- and eight-pixel steps of the vector loops, sources mixing clear, solid and partial pixels.
    const uint32_t palette[] = {Pixel(0, 0, 0, 0), Pixel(255, 10, 20, 30), Pixel(128, 64, 0, 100), Pixel(1, 1, 0, 0), Pixel(254, 250, 3, 77)};
    for (int width = 1; width <= 13; ++width) {
        for (int pattern = 0; pattern < 5; ++pattern) {
            Frame f;
            std::vector<uint32_t> src(width * 2);
            // Steps through the palette at a stride set by pattern: pattern 1 gives 1, 3, 0, 2, 4,
            // while pattern 4 gives 4 throughout, a run of one partial pixel.
            for (int i = 0; i < width * 2; ++i) src[i] = palette[(i * (pattern + 1) + pattern) % 5];
            const SoftwareBlitter::Image image{src.data(), width, width, 2, false};
            SoftwareBlitter::Over(f.target(), {0, 0, Frame::W, Frame::H}, 3, 4, image, 0, 0, width, 2);
            for (int y = 0; y < Frame::H; ++y) {
                for (int x = 0; x < Frame::W; ++x) {
                    uint32_t expected = Pixel(255, 200, 100, 50);
                    const int sx = x - 3, sy = y - 4;
                    // The draw starts at column 3, so the widest case ends at 3 + 13 = 16, exactly
                    // the frame's edge; clipping is left to the next test.
                    if (sx >= 0 && sx < width && sy >= 0 && sy < 2 && x < Frame::W) {
                        const uint32_t s = src[sy * width + sx];
                        const int a = int(s >> 24);
                        // Source channels are already multiplied by alpha, so they are added as
                        // they are. For red 64 at alpha 128 over 200: 64 + (200 * 127 + 127) / 255
                        // = 164. The frame's alpha comes out as 255 whatever a is.
                        expected = Pixel(Over(a, a, 255), Over((s >> 16) & 0xff, a, 200), Over((s >> 8) & 0xff, a, 100), Over(s & 0xff, a, 50));
                    }
                    ASSERT_PRED3(Close, f.px[y * Frame::W + x], expected, 1) << "width " << width << " pattern " << pattern << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(SoftwareBlitter, ClipsToClipTargetAndSource) {
    const uint32_t red = Pixel(255, 255, 0, 0), bg = Pixel(255, 200, 100, 50);
    std::vector<uint32_t> src(4 * 4, red);
    struct Case {
        const char* name;
        // A clip holds left, top, right and bottom with the last two exclusive: {3, 3, 5, 4} lets
        // through columns 3 and 4 of row 3.
        SoftwareBlitter::Clip clip;
        // Destination corner, source corner and size. A size reaching outside the source is cut
        // and the destination moves with it: source corner -1 with width 3 drawn at 5 loses its
        // first column, so red covers columns 6 and 7.
        int dx, dy, sx, sy, w, h;
        int x0, y0, x1, y1;  // where red must land (exclusive ends)
    } cases[] = {
        {"inside", {0, 0, 16, 8}, 2, 2, 0, 0, 4, 4, 2, 2, 6, 6},
        {"hanging off the top-left", {0, 0, 16, 8}, -2, -3, 0, 0, 4, 4, 0, 0, 2, 1},
        {"hanging off the bottom-right", {0, 0, 16, 8}, 14, 6, 0, 0, 4, 4, 14, 6, 16, 8},
        {"clip rectangle", {3, 3, 5, 4}, 2, 2, 0, 0, 4, 4, 3, 3, 5, 4},
        {"part of the source", {0, 0, 16, 8}, 0, 0, 2, 1, 2, 3, 0, 0, 2, 3},
        {"asks for more than the source has", {0, 0, 16, 8}, 0, 0, 2, 2, 9, 9, 0, 0, 2, 2},
        {"negative source corner", {0, 0, 16, 8}, 5, 5, -1, -1, 3, 3, 6, 6, 8, 8},
        {"empty clip", {4, 4, 4, 4}, 0, 0, 0, 0, 4, 4, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Frame f;
        // Solid red copies over exactly, so the check can ask for equality and shows coverage
        // alone.
        SoftwareBlitter::Over(f.target(), c.clip, c.dx, c.dy, {src.data(), 4, 4, 4, true}, c.sx, c.sy, c.w, c.h);
        for (int y = 0; y < Frame::H; ++y)
            for (int x = 0; x < Frame::W; ++x) {
                const bool in = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                ASSERT_EQ(f.px[y * Frame::W + x], in ? red : bg) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(SoftwareBlitter, FillOverBlendsPlainColours) {
    // The colours here are straight, not multiplied by alpha. The first has alpha 0 and must leave
    // the frame unchanged even though its colour is white.
    for (const uint32_t argb : {Pixel(0, 255, 255, 255), Pixel(255, 1, 2, 3), Pixel(128, 0, 0, 255), Pixel(219, 0, 0, 0)}) {
        Frame f;
        SoftwareBlitter::FillOver(f.target(), {0, 0, 16, 8}, 1, 1, 13, 5, argb);
        const int a = int(argb >> 24);
        // Multiplies by alpha with rounding, the form Over expects: 255 at alpha 128 becomes (255
        // * 128 + 127) / 255 = 128.
        auto pre = [&](int c) { return (c * a + 127) / 255; };
        const uint32_t expected =
            Pixel(255, Over(pre((argb >> 16) & 0xff), a, 200), Over(pre((argb >> 8) & 0xff), a, 100), Over(pre(argb & 0xff), a, 50));
        EXPECT_PRED3(Close, f.px[2 * Frame::W + 7], expected, 1) << std::hex << argb;
        // The fill is 13 wide from column 1, so column 13 is the last one covered and column 14,
        // checked below, the first one left alone.
        EXPECT_PRED3(Close, f.px[1 * Frame::W + 13], expected, 1) << std::hex << argb;
        EXPECT_EQ(f.px[0], Pixel(255, 200, 100, 50));
        EXPECT_EQ(f.px[1 * Frame::W + 14], Pixel(255, 200, 100, 50));
    }
}

// A 3x2 picture of distinct solid pixels, premultiplied.
struct Picture {
    std::vector<uint32_t> px = {Pixel(255, 250, 0, 0), Pixel(255, 0, 250, 0), Pixel(255, 0, 0, 250),
                                Pixel(255, 250, 250, 0), Pixel(255, 0, 250, 250), Pixel(255, 250, 0, 250)};
    // The same solid pixels can be passed with or without the opaque flag, and the result must not
    // depend on it. The Image points into px, so the Picture must outlive it.
    SoftwareBlitter::Image image(bool opaque = true) const { return {px.data(), 3, 3, 2, opaque}; }
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y * 3 + x)]; }
};

TEST(SoftwareBlitter, ScaledOverPicksTheNearestSourcePixel) {
    const Picture pic;
    const uint32_t bg = Pixel(255, 200, 100, 50);
    struct Case {
        const char* name;
        // A destination pixel is drawn when its centre lies inside this rectangle, and its source
        // column is the whole part of (centre - x) / w * 3. In the case between pixels, centre 2.5
        // gives 0.9 / 2.8 * 3 = 0.96, column 0, and centre 3.5 gives 1.9 / 2.8 * 3 = 2.04, column
        // 2.
        float x, y, w, h;
        bool flipX, flipY;
        bool opaque;
        // Source pixel expected at a destination pixel; (-1, -1) where the frame must stay as it was.
        std::function<std::pair<int, int>(int, int)> expected;
    } cases[] = {
        {"same size on whole pixels", 2, 1, 3, 2, false, false, true,
         [](int x, int y) { return x >= 2 && x < 5 && y >= 1 && y < 3 ? std::pair{x - 2, y - 1} : std::pair{-1, -1}; }},
        {"twice the size", 4, 2, 6, 4, false, false, false,
         [](int x, int y) { return x >= 4 && x < 10 && y >= 2 && y < 6 ? std::pair{(x - 4) / 2, (y - 2) / 2} : std::pair{-1, -1}; }},
        {"mirrored both ways", 0, 0, 3, 2, true, true, true,
         [](int x, int y) { return x < 3 && y < 2 ? std::pair{2 - x, 1 - y} : std::pair{-1, -1}; }},
        // Pixels whose centres lie inside: 1.6 .. 4.4 covers the pixels 2, 3 (centres 2.5, 3.5), which
        // fall on the source columns 0 and 2 of the stretched picture.
        {"between pixels", 1.6f, 0.4f, 2.8f, 2.0f, false, false, true,
         [](int x, int y) { return x >= 2 && x < 4 && y < 2 ? std::pair{x == 2 ? 0 : 2, y} : std::pair{-1, -1}; }},
    };
    for (const Case& c : cases) {
        Frame f;
        // An all-ones tint leaves colours as they are, so source pixels must arrive exactly.
        SoftwareBlitter::ScaledOver(f.target(), {0, 0, Frame::W, Frame::H}, c.x, c.y, c.w, c.h, pic.image(c.opaque), 0, 0, 3, 2,
                                    0xFFFFFFFFu, c.flipX, c.flipY);
        for (int y = 0; y < Frame::H; ++y)
            for (int x = 0; x < Frame::W; ++x) {
                const auto [sx, sy] = c.expected(x, y);
                ASSERT_EQ(f.px[y * Frame::W + x], sx < 0 ? bg : pic.at(sx, sy)) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(SoftwareBlitter, ScaledOverTintsLikeModulatingThePicture) {
    const Picture pic;
    Frame f;
    // Half the red, all the green, no blue, half the alpha.
    SoftwareBlitter::ScaledOver(f.target(), {0, 0, Frame::W, Frame::H}, 0, 0, 6, 4, pic.image(), 0, 0, 3, 2, 0x80FF0080u, false, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            // The 3x2 picture fills 6x4, so each source pixel covers a 2x2 block.
            const uint32_t s = pic.at(x / 2, y / 2);
            // The tint is ordered red, green, blue, alpha, unlike the pixels. Red is scaled twice,
            // by its own 128 and by the alpha, because the blend needs premultiplied colour: 250
            // becomes 125, then 62. Green's own factor is 255, so just the alpha step remains.
            const int r = ((s >> 16) & 0xff) * 128 / 255 * 128 / 255, g = ((s >> 8) & 0xff) * 128 / 255;
            const uint32_t expected = Pixel(255, Over(r, 128, 200), Over(g, 128, 100), Over(0, 128, 50));
            // Two units of slack, since the divisions above cut off at each step.
            ASSERT_PRED3(Close, f.px[y * Frame::W + x], expected, 2) << x << "," << y;
        }
}

// Drawing in parts (the damaged areas of a frame) must give the pixels of one whole draw.
void ExpectPartsMatchWhole(const std::function<void(Frame&, const SoftwareBlitter::Clip&)>& draw, const char* what) {
    Frame whole;
    draw(whole, {0, 0, Frame::W, Frame::H});
    // One part is a strip of the left columns and the other two share the rest, cut at row 3. They
    // cover the frame without overlapping; an overlap would blend partial pixels twice. The splits
    // avoid multiples of four, so runs begin away from the vector steps.
    for (const int split : {1, 3, 6, 7}) {
        Frame parts;
        draw(parts, {0, 0, split, Frame::H});
        draw(parts, {split, 0, Frame::W, 3});
        draw(parts, {split, 3, Frame::W, Frame::H});
        // Exact equality needs the source position of a pixel to come from the full shape, not
        // from where the clip starts.
        ASSERT_EQ(parts.px, whole.px) << what << ", split at " << split;
    }
}

TEST(SoftwareBlitter, ScaledAndTurnedDrawsAreTheSameInParts) {
    const Picture pic;
    ExpectPartsMatchWhole([&](Frame& f, const SoftwareBlitter::Clip& clip) {
        SoftwareBlitter::ScaledOver(f.target(), clip, 0.7f, 0.3f, 13.1f, 6.9f, pic.image(false), 0, 0, 3, 2, 0xFFC0FFB0u, true, false);
    }, "scaled");
    const float c = 0.8660254f, s = 0.5f;  // 30 degrees
    // Maps a corner of the square from -1 to 1 into the frame: turn it, stretch by 5 and 3, then
    // move it to (8, 4). The corner (-1, -1) lands near (6.2, -0.1), just above the frame, so the
    // top edge is clipped too.
    auto corner = [&](float x, float y, float u, float v) {
        return SoftwareBlitter::Vertex{8 + (x * c - y * s) * 5, 4 + (x * s + y * c) * 3, u, v};
    };
    const SoftwareBlitter::Vertex a = corner(-1, -1, 0, 0), b = corner(1, -1, 1, 0), cc = corner(1, 1, 1, 1), d = corner(-1, 1, 0, 1);
    // Two triangles sharing the diagonal from a to cc. The second list below covers the same area
    // but starts its second triangle at another vertex.
    const SoftwareBlitter::Vertex quad[6] = {a, b, cc, a, cc, d};
    ExpectPartsMatchWhole([&](Frame& f, const SoftwareBlitter::Clip& clip) {
        // The tint's alpha is below 255, so a pixel drawn by two parts would show.
        SoftwareBlitter::TrianglesOver(f.target(), clip, quad, 6, pic.image(), 0xFFFFFF90u);
    }, "turned quad");
    const SoftwareBlitter::Vertex triangles[6] = {a, b, cc, cc, d, a};
    ExpectPartsMatchWhole([&](Frame& f, const SoftwareBlitter::Clip& clip) {
        SoftwareBlitter::TrianglesOver(f.target(), clip, triangles, 6, pic.image(), 0xFFFFFF90u);
    }, "turned triangles");
}

TEST(SoftwareBlitter, TrianglesBlendEachPixelOnce) {
    // Half-transparent white: a pixel blended twice on the shared edge would come out lighter.
    const std::vector<uint32_t> white(4, Pixel(128, 128, 128, 128));
    const SoftwareBlitter::Image image{white.data(), 2, 2, 2, false};
    const uint32_t bg = Pixel(255, 200, 100, 50);
    // Red comes to 128 + 100 = 228 after one blend and 242 after a second, so an exact compare can
    // tell them apart.
    const uint32_t once = Pixel(255, Over(128, 128, 200), Over(128, 128, 100), Over(128, 128, 50));
    using V = SoftwareBlitter::Vertex;
    const V a{2, 1, 0, 0}, b{12, 1, 1, 0}, c{12, 7, 1, 1}, d{2, 7, 0, 1};
    // Both triangles use the edge from (2, 1) to (13, 7), where a pixel could be claimed by both.
    const V skew[6] = {{2, 1, 0, 0}, {10, 2, 1, 0}, {13, 7, 1, 1}, {2, 1, 0, 0}, {13, 7, 1, 1}, {5, 6, 0, 1}};
    const struct {
        const char* name;
        std::vector<V> vertices;
        // Set where whole-number edges give a coverage that is easy to state; the skewed shapes
        // are checked just for single blending and for drawing something.
        bool axisAligned;
    } cases[] = {
        {"quad", {a, b, c, a, c, d}, true},
        {"two triangles in another order", {b, c, d, d, a, b}, true},
        {"wound the other way", {a, d, c, a, c, b}, true},
        {"skewed quad", {skew, skew + 6}, false},
        {"skewed triangles", {skew[0], skew[1], skew[2], skew[2], skew[5], skew[0]}, false},
    };
    for (const auto& k : cases) {
        Frame f;
        SoftwareBlitter::TrianglesOver(f.target(), {0, 0, Frame::W, Frame::H}, k.vertices.data(), static_cast<int>(k.vertices.size()),
                                       image, 0xFFFFFFFFu);
        int covered = 0;
        for (int y = 0; y < Frame::H; ++y)
            for (int x = 0; x < Frame::W; ++x) {
                const uint32_t p = f.px[y * Frame::W + x];
                ASSERT_TRUE(p == bg || p == once) << k.name << ": blended twice at " << x << "," << y;
                covered += p == once;
                if (k.axisAligned) {
                    // Left and top edges belong to the shape, right and bottom edges do not, so
                    // the rectangle from 2 to 12 covers columns 2 to 11.
                    ASSERT_EQ(p == once, x >= 2 && x < 12 && y >= 1 && y < 7) << k.name << " at " << x << "," << y;
                }
            }
        // An untouched frame would pass the check for single blending, so at least one drawn pixel
        // is required.
        EXPECT_GT(covered, 0) << k.name;
    }
}

TEST(SoftwareBlitter, PremultiplyAndModulateSurfaces) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    // SDL's pitch is in bytes, so rows are stepped on a byte pointer before the cast. The returned
    // reference serves both for writing the input and for reading the result.
    auto at = [&](int x, int y) -> uint32_t& { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x]; };
    at(0, 0) = Pixel(255, 255, 255, 255);
    at(1, 0) = Pixel(128, 200, 100, 0);
    at(2, 0) = Pixel(0, 90, 90, 90);
    at(0, 1) = Pixel(255, 10, 20, 30);
    at(1, 1) = Pixel(255, 40, 50, 60);
    at(2, 1) = Pixel(255, 70, 80, 90);
    std::vector<uint32_t> pre;
    EXPECT_FALSE(SoftwareBlitter::Premultiply(s, pre));
    EXPECT_EQ(pre[0], Pixel(255, 255, 255, 255));
    // 200 * 128 / 255 is about 100, and 100 * 128 / 255 about 50.
    EXPECT_PRED3(Close, pre[1], Pixel(128, 100, 50, 0), 1);
    EXPECT_EQ(pre[2], 0u);  // clear pixels lose their colour
    // Tint (R, G, B, A) = (0.5, 1, 0, 0.5), mirrored both ways.
    SoftwareBlitter::Modulate(s, 0x80FF0080u, true, true);
    // Mirrored both ways, (x, y) now holds what was at (2 - x, 1 - y).
    EXPECT_PRED3(Close, at(2, 1), Pixel(128, 128, 255, 0), 1);  // was the white corner
    EXPECT_PRED3(Close, at(0, 0), Pixel(128, 35, 80, 0), 1);    // was (70, 80, 90)
    // Was at (1, 0) with alpha 128 and colour (200, 100, 0). Colour is scaled by the tint's colour
    // alone and stays straight: green remains 100 although alpha drops to 64.
    EXPECT_PRED3(Close, at(1, 1), Pixel(64, 100, 100, 0), 1);
    SDL_FreeSurface(s);
}

TEST(SoftwareBlitter, WidePremultiplyKeepsThePlainAccount) {
    // Rows of solid, clear and partial runs of every length around the eight-pixel step, starting
    // anywhere; and pictures wholly solid or wholly clear.
    constexpr int W = 45, H = 9;
    uint32_t seed = 777;
    // Unsigned overflow wraps, and the fixed seed makes the sequence repeatable.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    const struct {
        const char* name;
        std::function<uint32_t(int x, int y)> alpha;
    } pictures[] = {
        {"runs", [&](int x, int y) {
             // Runs are 3 + y pixels long and their starting point shifts with y. Row 0 has
             // columns 0 to 2 solid, 3 to 5 clear, 6 to 8 random, and so on.
             const int run = (x + y * 5) / (3 + y);
             return run % 3 == 0 ? 255u : run % 3 == 1 ? 0u : next() & 0xff;
         }},
        {"solid", [](int, int) { return 255u; }},
        {"clear", [](int, int) { return 0u; }},
        {"solid with one partial pixel", [](int x, int y) { return x == 40 && y == 4 ? 200u : 255u; }},
        {"solid, then clear", [](int x, int y) { return x < 8 + 8 * (y % 3) ? 255u : 0u; }},
        {"clear, then solid", [](int x, int y) { return x >= 8 * (y % 4) ? 255u : 0u; }},
    };
    for (const auto& picture : pictures) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        // next() can be called twice for one pixel, in an order C++ leaves open, so the picture
        // may differ between compilers. The comparison still holds, as both passes read this same
        // surface.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = (picture.alpha(x, y) << 24) | (next() & 0xFFFFFF);
        std::vector<uint32_t> wide, plain;
        std::vector<uint16_t> wideSpans, plainSpans;
        // The setting belongs to no object and outlasts the test, so the old value is kept here
        // and put back after both passes.
        const bool was = SoftwareBlitter::UseWideLoops(true);
        const bool wideOpaque = SoftwareBlitter::Premultiply(s, wide, &wideSpans);
        SoftwareBlitter::UseWideLoops(false);
        const bool plainOpaque = SoftwareBlitter::Premultiply(s, plain, &plainSpans);
        SoftwareBlitter::UseWideLoops(was);
        SDL_FreeSurface(s);
        EXPECT_EQ(wide, plain) << picture.name;
        // Spans must agree too, since scaled draws can use them to decide which pixels to skip.
        EXPECT_EQ(wideSpans, plainSpans) << picture.name;
        EXPECT_EQ(wideOpaque, plainOpaque) << picture.name;
    }
}

TEST(SoftwareBlitter, WideLoopsDrawThePixelsOfThePlainOnes) {
    // A picture and a frame of mixed clear, solid and partial pixels, wide enough for several
    // eight-pixel steps and a ragged end on every row.
    constexpr int PW = 21, PH = 13, FW = 67, FH = 41;
    std::vector<uint32_t> picture(PW * PH), background(FW * FH);
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    auto premultiplied = [&] {
        const uint32_t r = next();
        // The top byte modulo 3 picks clear, solid or partial, and a partial pixel takes its alpha
        // from the low byte.
        const int a = (r >> 24) % 3 == 0 ? 0 : (r >> 24) % 3 == 1 ? 255 : int(r & 0xff);
        // Scaling by a / 255 keeps each colour at or below its alpha, as premultiplied pixels
        // require.
        return Pixel(a, int((r >> 8) & 0xff) * a / 255, int((r >> 16) & 0xff) * a / 255, int(r >> 24) * a / 255);
    };
    for (uint32_t& p : picture) p = premultiplied();
    for (uint32_t& p : background) p = next() | 0xFF000000u;
    const float c = 0.9396926f, s = 0.3420201f;  // 20 degrees
    // Turns and stretches about (33, 20) by 25 and 15. The corners fall between about 1 and 65
    // across and 1 and 39 down, so the unclipped quad fits inside the 67x41 frame.
    auto corner = [&](float x, float y, float u, float v) {
        return SoftwareBlitter::Vertex{33 + (x * c - y * s) * 25, 20 + (x * s + y * c) * 15, u, v};
    };
    const SoftwareBlitter::Vertex a = corner(-1, -1, 0, 0), b = corner(1, -1, 1, 0), cc = corner(1, 1, 1, 1), d = corner(-1, 1, 0, 1);
    const SoftwareBlitter::Vertex quad[6] = {a, b, cc, a, cc, d}, triangles[6] = {a, b, cc, cc, d, a};
    const struct {
        const char* name;
        std::function<void(const SoftwareBlitter::Target&, const SoftwareBlitter::Image&, uint32_t tint)> draw;
    } draws[] = {
        {"scaled up", [](auto& t, auto& img, uint32_t tint) {
             SoftwareBlitter::ScaledOver(t, {0, 0, FW, FH}, 1.3f, 2.7f, 61.4f, 35.2f, img, 0, 0, PW, PH, tint, false, false);
         }},
        {"scaled down, mirrored, clipped", [](auto& t, auto& img, uint32_t tint) {
             SoftwareBlitter::ScaledOver(t, {5, 3, 50, 30}, -4.2f, 0.6f, 44.5f, 9.1f, img, 2, 1, 17, 11, tint, true, true);
         }},
        {"turned quad", [&](auto& t, auto& img, uint32_t tint) { SoftwareBlitter::TrianglesOver(t, {0, 0, FW, FH}, quad, 6, img, tint); }},
        {"turned quad, clipped", [&](auto& t, auto& img, uint32_t tint) {
             SoftwareBlitter::TrianglesOver(t, {9, 4, 41, 37}, quad, 6, img, tint);
         }},
        {"turned triangles", [&](auto& t, auto& img, uint32_t tint) {
             SoftwareBlitter::TrianglesOver(t, {0, 0, FW, FH}, triangles, 6, img, tint);
         }},
        {"copy", [](auto& t, auto& img, uint32_t) { SoftwareBlitter::Over(t, {0, 0, FW, FH}, 3, 5, img, 0, 0, PW, PH); }},
    };
    for (const auto& draw : draws) {
        for (const bool opaque : {false, true}) {
            // No tint, a tint of colour and alpha together, and an alpha of 1, the faintest that
            // can still draw.
            for (const uint32_t tint : {0xFFFFFFFFu, 0x80FF40C0u, 0xFFFFFF01u}) {
                // Works on a copy, because the opaque flag promises that each alpha is 255 and the
                // loop below makes that true.
                std::vector<uint32_t> source = picture;
                if (opaque)
                    for (uint32_t& p : source) p |= 0xFF000000u;
                const SoftwareBlitter::Image image{source.data(), PW, PW, PH, opaque};
                // Both start from the same background, since the blend reads what it draws over.
                std::vector<uint32_t> wide = background, plain = background;
                const bool was = SoftwareBlitter::UseWideLoops(true);
                draw.draw({wide.data(), FW, FW, FH}, image, tint);
                SoftwareBlitter::UseWideLoops(false);
                draw.draw({plain.data(), FW, FW, FH}, image, tint);
                // Put back before the assertions, which return from the test on failure and would
                // leave the setting changed.
                SoftwareBlitter::UseWideLoops(was);
                ASSERT_EQ(wide, plain) << draw.name << (opaque ? ", opaque" : "") << ", tint " << std::hex << tint;
                // Two draws that did nothing would also be equal.
                ASSERT_NE(wide, background) << draw.name;
            }
        }
    }
}

TEST(SoftwareBlitter, ScaledDrawsSkipClearEdgesWithoutChangingAPixel) {
    // A soft disc with clear corners and clear rows at the top and bottom, as a glow is.
    constexpr int PW = 19, PH = 15, FW = 70, FH = 44;
    SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, PW, PH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(disc, nullptr);
    for (int y = 0; y < PH; ++y)
        for (int x = 0; x < PW; ++x) {
            // Squared distance from the centre (9, 7), scaled so that 1 lies 9 columns or 6 rows
            // away. Alpha falls from 255 at the centre to 0 there; in row 7, column 0 is clear and
            // column 1 has 53.
            const float dx = (x - 9.0f) / 9.0f, dy = (y - 7.0f) / 6.0f, r = dx * dx + dy * dy;
            const int a = r >= 1 || y == 0 || y == PH - 1 ? 0 : static_cast<int>(255 * (1 - r));
            // Colour varies with column and row, so reading a neighbouring source pixel would
            // show.
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(disc->pixels) + y * disc->pitch)[x] = Pixel(a, 250, 180 + x, 90 + y);
        }
    std::vector<uint32_t> pixels;
    std::vector<uint16_t> spans;
    ASSERT_FALSE(SoftwareBlitter::Premultiply(disc, pixels, &spans));
    SDL_FreeSurface(disc);
    // Each row has two entries, a start and an end; equal ones mean there is nothing to draw.
    ASSERT_EQ(spans[0], spans[1]);  // the clear top row
    ASSERT_GT(spans[7 * 2], 0);     // the middle row starts past the edge
    // Same pixels, with the spans given to one image alone. Both images point into the vectors,
    // which must outlive them.
    const SoftwareBlitter::Image plain{pixels.data(), PW, PW, PH, false}, skipping{pixels.data(), PW, PW, PH, false, spans.data()};
    std::vector<uint32_t> background(FW * FH);
    // Multiplying by an odd constant and keeping the low bits gives each of the 3080 pixels a
    // different colour, so a misplaced pixel is visible.
    for (size_t i = 0; i < background.size(); ++i) background[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u);
    const struct {
        float x, y, w, h;
        // The part of the picture to draw. With source columns 4 to 12, spans measured over the
        // full row have to be cut to that part and, when flipped, counted from its other side.
        int sx, sy, sw, sh;
        bool flipX, flipY;
        SoftwareBlitter::Clip clip;
    } cases[] = {
        {2.5f, 1.2f, 61.0f, 40.3f, 0, 0, PW, PH, false, false, {0, 0, FW, FH}},
        {2.5f, 1.2f, 61.0f, 40.3f, 0, 0, PW, PH, true, false, {0, 0, FW, FH}},
        {-7.0f, -3.0f, 80.0f, 50.0f, 0, 0, PW, PH, true, true, {4, 6, 51, 30}},
        {10.0f, 5.0f, 9.4f, 6.6f, 0, 0, PW, PH, false, true, {0, 0, FW, FH}},
        {3.0f, 3.0f, 40.0f, 30.0f, 4, 2, 9, 8, false, false, {0, 0, FW, FH}},  // part of the picture
        {3.0f, 3.0f, 40.0f, 30.0f, 4, 2, 9, 8, true, false, {0, 0, FW, FH}},
    };
    for (const auto& c : cases) {
        for (const uint32_t tint : {0xFFFFFFFFu, 0xFF8040A0u}) {
            std::vector<uint32_t> expected = background, drawn = background;
            // The reference draw, whose image has no spans to skip by.
            SoftwareBlitter::ScaledOver({expected.data(), FW, FW, FH}, c.clip, c.x, c.y, c.w, c.h, plain, c.sx, c.sy, c.sw, c.sh, tint,
                                        c.flipX, c.flipY);
            SoftwareBlitter::ScaledOver({drawn.data(), FW, FW, FH}, c.clip, c.x, c.y, c.w, c.h, skipping, c.sx, c.sy, c.sw, c.sh, tint,
                                        c.flipX, c.flipY);
            // Blending a clear pixel changes nothing, so skipping it has to give exactly the same
            // frame.
            ASSERT_EQ(drawn, expected) << c.x << "," << c.y << " " << c.w << "x" << c.h << (c.flipX ? " flipped" : "") << " tint " << std::hex
                                       << tint;
            ASSERT_NE(drawn, background);
        }
    }
}

}  // namespace
}  // namespace gf
