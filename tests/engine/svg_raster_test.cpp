#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/svg_raster.h"

namespace gf {
namespace {

// Gradients on shapes and on the view, strokes, curves and a rotated shape crossing strip edges.
const char* kScene = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="360" height="640" viewBox="0 0 360 640">
<defs>
<linearGradient id="a" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#1b1216"/><stop offset="100%" stop-color="#ff7a1a"/></linearGradient>
<radialGradient id="b" gradientUnits="userSpaceOnUse" cx="180" cy="450" r="300"><stop offset="0" stop-color="#ffcc00" stop-opacity="0.6"/><stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient>
</defs>
<rect x="0" y="0" width="360" height="640" fill="url(#a)"/>
<rect x="0" y="0" width="360" height="640" fill="url(#b)"/>
<circle cx="180" cy="160" r="97.3" fill="#3a7" stroke="#fff" stroke-width="7"/>
<rect x="60" y="280" width="240" height="90" rx="20" fill="#c33" transform="rotate(17 180 325)"/>
<path d="M20 620 C 120 420, 240 700, 340 500" fill="none" stroke="#48f" stroke-width="11"/>
<ellipse cx="90" cy="560" rx="70" ry="33" fill="#fe8" opacity="0.7"/>
</svg>)svg";

struct Picture {
    SDL_Surface* s = nullptr;
    ~Picture() {
        if (s) SDL_FreeSurface(s);
    }
};

class SvgRasterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
};

TEST_F(SvgRasterTest, StripsJoinIntoTheWholePicture) {
    // Requests at the document's aspect, off it, and at scales that put strip edges mid-pixel.
    struct Case {
        int w, h, threads;
    } cases[] = {{720, 1280, 4}, {360, 640, 3}, {500, 900, 4}, {333, 1100, 2}, {1000, 600, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " on " + std::to_string(c.threads));
        Picture whole{RasteriseSvg(kScene, c.w, c.h, 1)};
        Picture strips{RasteriseSvg(kScene, c.w, c.h, c.threads)};
        ASSERT_TRUE(whole.s && strips.s);
        ASSERT_EQ(whole.s->w, strips.s->w);
        ASSERT_EQ(whole.s->h, strips.s->h);
        ASSERT_EQ(whole.s->format->format, strips.s->format->format);
        int worst = 0;
        long differing = 0;
        for (int y = 0; y < whole.s->h; ++y) {
            const auto* a = static_cast<const uint8_t*>(whole.s->pixels) + static_cast<size_t>(y) * whole.s->pitch;
            const auto* b = static_cast<const uint8_t*>(strips.s->pixels) + static_cast<size_t>(y) * strips.s->pitch;
            for (int x = 0; x < whole.s->w * 4; ++x) {
                const int d = std::abs(a[x] - b[x]);
                worst = std::max(worst, d);
                differing += d > 0;
            }
        }
        // Rounding in the last bits of a coordinate at most: nothing a player could see.
        EXPECT_LE(worst, 8);
        EXPECT_LE(differing, static_cast<long>(whole.s->w) * whole.s->h * 4 / 1000);
    }
}

TEST_F(SvgRasterTest, OnlyDocumentsAStripCannotChangeAreCut) {
    struct Case {
        const char* document;
        bool cut;
    } cases[] = {
        {kScene, true},
        {"<svg width='100px' height='50px' viewBox='0,0,100,50'><rect width='10' height='10'/></svg>", true},
        // Lengths in percent of the view: a strip's smaller view would change them.
        {"<svg width='100' height='50' viewBox='0 0 100 50'><rect width='100%' height='50%'/></svg>", false},
        {"<svg width='100' height='50' viewBox='0 0 100 50'><linearGradient id='g' gradientUnits='userSpaceOnUse' x2='100%'/></svg>", false},
        // A view that is not the document's own size from 0 0, or a size not in pixels.
        {"<svg width='100' height='50' viewBox='0 0 50 25'/>", false},
        {"<svg width='100' height='50' viewBox='10 0 100 50'/>", false},
        {"<svg width='100mm' height='50mm' viewBox='0 0 100 50'/>", false},
        {"<svg width='100' height='50'/>", false},
        {"<rect width='5' height='5'/>", false},
    };
    for (const Case& c : cases) {
        std::string strip = SvgStrip(c.document, 2.0f, 20, 30);
        std::replace(strip.begin(), strip.end(), '\'', '"');
        EXPECT_EQ(!strip.empty(), c.cut) << c.document;
        if (strip.empty()) continue;
        // The strip looks at rows 20..50 of a 2x rasterisation: 10..25 in the document's units.
        EXPECT_NE(strip.find("height=\"15\""), std::string::npos) << strip;
        EXPECT_NE(strip.find("viewBox=\"0 10 "), std::string::npos) << strip;
    }
}

}  // namespace
}  // namespace gf
