/*
 * Checks ParseRichText and StripRichText against literal inputs. The parser turns markup into a
 * flat list of styled text runs, and the main test compares that list run by run with a table.
 * Markup that is unknown, malformed or badly nested must come through as visible text instead of
 * being dropped.
 */
#include <gtest/gtest.h>

#include "engine/render/rich_text.h"

namespace gf {
namespace {

// The style a run should have. The defaults describe unstyled text, so a table row names just what
// differs, in field order: {"lean", false, true} is italic but not bold.
struct Expected {
    std::string text;
    bool bold = false;
    bool italic = false;
    uint32_t color = 0;  // 0xRRGGBB + 1 when coloured, 0 when not
    int size = 0;
};

// Shifts the colour by one so that black, which becomes 1, stays distinct from 0, which means no
// colour.
constexpr uint32_t Rgb(uint32_t rgb) { return rgb + 1; }

TEST(RichText, ParsesKnownTagsAndKeepsEverythingElseAsText) {
    struct Case {
        const char* input;
        // Neighbouring text of equal style is expected as one run, so "<b><b>x</b>y</b>" gives a
        // single "xy". Tags enclosing nothing give no run at all.
        std::vector<Expected> runs;
    } cases[] = {
        {"plain words", {{"plain words"}}},
        {"", {}},
        {"<b>bold</b> rest", {{"bold", true}, {" rest"}}},
        {"<i>lean</i>", {{"lean", false, true}}},
        {"<color=#FF0000>red</color>!", {{"red", false, false, Rgb(0xff0000)}, {"!"}}},
        {"<color=#00ff0080>half</color>", {{"half", false, false, Rgb(0x00ff00)}}},
        {"<color=orange>o</color>", {{"o", false, false, Rgb(0xffa500)}}},
        {"<color=\"#0000ff\">q</color>", {{"q", false, false, Rgb(0x0000ff)}}},
        {"<size=40>big</size> small", {{"big", false, false, 0, 40}, {" small"}}},
        {"<b>a<color=#010203>b</color>c</b>", {{"a", true}, {"b", true, false, Rgb(0x010203)}, {"c", true}}},
        {"<b><b>x</b>y</b>", {{"xy", true}}},
        // Broken or unknown markup stays visible.
        {"<b>unclosed", {{"<b>unclosed"}}},
        {"</b>stray", {{"</b>stray"}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>"}}},
        {"<color=#FFF>x</color>", {{"<color=#FFF>x</color>"}}},
        {"<color=>x</color>", {{"<color=>x</color>"}}},
        {"<color=notacolour>x</color>", {{"<color=notacolour>x</color>"}}},
        {"<size=0>x</size>", {{"<size=0>x</size>"}}},
        {"<size=9999>x</size>", {{"<size=9999>x</size>"}}},
        {"<size=-3>x</size>", {{"<size=-3>x</size>"}}},
        {"<size=12px>x</size>", {{"<size=12px>x</size>"}}},
        {"<unknown>x</unknown>", {{"<unknown>x</unknown>"}}},
        {"<B>x</B>", {{"<B>x</B>"}}},
        {"a < b > c", {{"a < b > c"}}},
        {"<<b>x</b>", {{"<"}, {"x", true}}},
        {"<b", {{"<b"}}},
        {"x<", {{"x<"}}},
        // Crossed tags: the close that does not match the innermost open tag is text, and so is its open tag.
        {"<b><i>x</b></i>", {{"<b>"}, {"x</b>", false, true}}},
        {"<b></b>", {}},
        {"Привет, <b>кузница</b>", {{"Привет, "}, {"кузница", true}}},
    };
    for (const Case& c : cases) {
        const std::vector<TextRun> runs = ParseRichText(c.input);
        // Stops here on a count mismatch, since the loop below indexes both lists with the same i.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
        for (size_t i = 0; i < runs.size(); ++i) {
            const TextRun& r = runs[i];
            const Expected& e = c.runs[i];
            EXPECT_EQ(r.text, e.text) << c.input;
            EXPECT_EQ(r.bold, e.bold) << c.input;
            EXPECT_EQ(r.italic, e.italic) << c.input;
            EXPECT_EQ(r.size, e.size) << c.input;
            EXPECT_EQ(r.hasColor, e.color != 0) << c.input;
            if (e.color) {
                // Rebuilds 0xRRGGBB from the channels and leaves alpha out, so "#00ff0080" is
                // compared as 0x00ff00 only.
                const uint32_t rgb = (uint32_t{r.color.R8()} << 16) | (uint32_t{r.color.G8()} << 8) | r.color.B8();
                EXPECT_EQ(rgb + 1, e.color) << c.input;
            }
        }
    }
}

TEST(RichText, StripShowsWhatWouldBeDrawn) {
    EXPECT_EQ(StripRichText("<b>12</b> <color=#ffffff>coins</color>"), "12 coins");
    // An unclosed tag would be drawn as text, so stripping has to keep it.
    EXPECT_EQ(StripRichText("<b>open"), "<b>open");
}

}  // namespace
}  // namespace gf
