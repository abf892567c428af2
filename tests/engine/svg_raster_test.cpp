#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/svg_raster.h"
#include "engine/render/svg_size.h"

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
        const SurfacePtr whole = RasteriseSvg(kScene, c.w, c.h, 1);
        const SurfacePtr strips = RasteriseSvg(kScene, c.w, c.h, c.threads);
        ASSERT_TRUE(whole && strips);
        ASSERT_EQ(whole->w, strips->w);
        ASSERT_EQ(whole->h, strips->h);
        ASSERT_EQ(whole->format->format, strips->format->format);
        int worst = 0;
        long differing = 0;
        for (int y = 0; y < whole->h; ++y) {
            const auto* a = static_cast<const uint8_t*>(whole->pixels) + static_cast<size_t>(y) * whole->pitch;
            const auto* b = static_cast<const uint8_t*>(strips->pixels) + static_cast<size_t>(y) * strips->pitch;
            for (int x = 0; x < whole->w * 4; ++x) {
                const int d = std::abs(a[x] - b[x]);
                worst = std::max(worst, d);
                differing += d > 0;
            }
        }
        // Rounding in the last bits of a coordinate at most: nothing a player could see.
        EXPECT_LE(worst, 8);
        EXPECT_LE(differing, static_cast<long>(whole->w) * whole->h * 4 / 1000);
    }
}

TEST_F(SvgRasterTest, OnlyDocumentsAStripCannotChangeAreCut) {
    struct Case {
        const char* document;
        const char* strip;  // what the root tag becomes for rows 20..50 at 2x; null: not cut
    } cases[] = {
        {"<svg width='100px' height='50px' viewBox='0,0,100,50'><rect width='10' height='10'/></svg>",
         "<svg width='100' height='15' viewBox='0 10 100 15'>"},
        // Lengths in percent of the view: a strip's smaller view would change them.
        {"<svg width='100' height='50' viewBox='0 0 100 50'><rect width='100%' height='50%'/></svg>", nullptr},
        {"<svg width='100' height='50' viewBox='0 0 100 50'><linearGradient id='g' gradientUnits='userSpaceOnUse' x2='100%'/></svg>", nullptr},
        {"<svg width='100%' height='50' viewBox='0 0 100 50'/>", nullptr},
        // Scaled unlike both ways: where the picture sits depends on the whole height.
        {"<svg width='100' height='50' viewBox='0 0 50 50'/>", nullptr},
        // Neither a view nor both sides: the rasteriser measures the drawing.
        {"<svg width='100'><rect width='5' height='5'/></svg>", nullptr},
        {"<rect width='5' height='5'/>", nullptr},
        // A value with a space in front, which the rasteriser reads otherwise.
        {"<svg width='100' height='50' viewBox=' 0 0 100 50'/>", nullptr},
        // A view in other units, from elsewhere than 0 0, and sizes in other units.
        {"<svg width='100' height='50' viewBox='0 0 50 25'/>", "<svg width='100' height='15' viewBox='0 5 50 7.5'/>"},
        {"<svg width='100' height='50' viewBox='10 -4 100 50'/>", "<svg width='100' height='15' viewBox='10 6 100 15'/>"},
        {"<svg width='75pt' height='37.5pt' viewBox='0 0 100 50'/>", "<svg width='100' height='15' viewBox='0 10 100 15'/>"},
        // Missing attributes are added; what else the tag holds stays as it was.
        {"<svg viewBox='0 0 100 50' id='a'/>", "<svg width=\"100\" height=\"15\" viewBox='0 10 100 15' id='a'/>"},
        {"<svg width='100' height='50' class='x'>", "<svg viewBox=\"0 10 100 15\" width='100' height='15' class='x'>"},
        // A name inside another attribute's value, and a '>' in one, are not the tag's.
        {"<svg data-w=\"width='1' > \" height='50' width='100' viewBox='0 0 100 50'>",
         "<svg data-w=\"width='1' > \" height='15' width='100' viewBox='0 10 100 15'>"},
    };
    for (const Case& c : cases) {
        const std::string strip = SvgStrip(c.document, 2.0f, 20, 30);
        if (!c.strip) {
            EXPECT_EQ(strip, "") << c.document;
            continue;
        }
        const std::string document = c.document;
        const std::string expected = c.strip;
        const size_t rootEnd = FindSvgRootTag(document)->end;
        EXPECT_EQ(strip.substr(0, expected.size()), expected) << c.document;
        // Unchanged after the root tag.
        EXPECT_EQ(strip.substr(strip.size() - (document.size() - rootEnd - 1)), document.substr(rootEnd + 1)) << c.document;
    }
}

TEST_F(SvgRasterTest, OddButValidHeadersAreCutAtTheirOwnRoot) {
    // Headers as editors and our art kit write them, over one body drawn in a 360 x 640 view.
    const std::string body = std::string(kScene).substr(std::string(kScene).find('>') + 1);
    const std::string doctype =
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";
    const char* xmlns = " xmlns=\"http://www.w3.org/2000/svg\"";
    const std::string headers[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<!-- <svg width=\"1\" height=\"1\" viewBox=\"0 0 1 1\"> -->\n" +
            doctype + "<svg viewBox=\"0 0 360 640\" height=\"640\"" + xmlns + " width=\"360\">",
        "\xEF\xBB\xBF<?xml version='1.0'?>\r\n<svg\r\n\twidth = '360'\n\theight='640'\n\tviewBox = '0 , 0 , 360 , 640 '\n" +
            std::string(xmlns) + "\n>",
        "<!DOCTYPE svg [\n  <!ENTITY ns \"http://www.w3.org/2000/svg\">\n]>\n<svg" + std::string(xmlns) +
            " width=\"720px\" height=\"1280px\" viewBox=\"0 0 360 640\">",
        "<svg" + std::string(xmlns) + " width=\"270pt\" height=\"480pt\" viewBox=\"0,0,360,640\">",
        "<svg" + std::string(xmlns) + " viewBox=\"0 0 360 640\" aria-label=\"width=1 height=2\">",
        "<svg" + std::string(xmlns) + " width=\"360\" viewBox=\"-10 20 360 640\">",
        "<svg" + std::string(xmlns) + " height=\"640\" width=\"360\">",
    };
    for (const std::string& header : headers) {
        SCOPED_TRACE(header);
        const std::string document = header + body;
        EXPECT_NE(SvgStrip(document, 1.5f, 100, 200), "");
        const SurfacePtr whole = RasteriseSvg(document, 540, 960, 1);
        const SurfacePtr strips = RasteriseSvg(document, 540, 960, 4);
        ASSERT_TRUE(whole && strips);
        ASSERT_EQ(whole->w, strips->w);
        ASSERT_EQ(whole->h, strips->h);
        int worst = 0;
        for (int y = 0; y < whole->h; ++y) {
            const auto* a = static_cast<const uint8_t*>(whole->pixels) + static_cast<size_t>(y) * whole->pitch;
            const auto* b = static_cast<const uint8_t*>(strips->pixels) + static_cast<size_t>(y) * strips->pitch;
            for (int x = 0; x < whole->w * 4; ++x) worst = std::max(worst, std::abs(a[x] - b[x]));
        }
        EXPECT_LE(worst, 8);
    }
}

}  // namespace
}  // namespace gf
