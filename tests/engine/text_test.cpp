/*
 * Draws labels through the engine and judges them by the pixels read back, by measured sizes and
 * by the renderer's count of text renders. A test makes a canvas, adds labels with MakeText,
 * advances frames so that layout and drawing happen, and then inspects the result, often through
 * Lit. A changed property has to be followed by a Frame call before its effect is checked. The
 * suite is instantiated for both values of a bool parameter.
 */
#include "engine/ui/text.h"
#include "render_fixture.h"

namespace gf::test {
namespace {

class TextTest : public BothModes<> {
protected:
    void SetUp() override {
        BothModes<>::SetUp();
        // Skipping in SetUp also keeps the test body from running, so a machine without the fonts
        // reports a skip and not a failure.
        if (!HasFonts()) GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    // The anchors are left alone, which puts the label in the middle of the 720x1280 screen: a
    // 700x100 label covers x 10..710 and y 590..690. The pixel ranges in the tests depend on this.
    Text& MakeText(GameObject& parent, const std::string& value, Vec2 size, int fontSize = 40) {
        GameObject& go = parent.CreateChild("Label");
        Text& t = go.AddComponent<Text>();
        t.color = Color::White();
        t.fontSize = fontSize;
        t.SetText(value);
        go.GetComponent<RectTransform>()->sizeDelta = size;
        return t;
    }
    // Pixels brighter than the background inside a screen rectangle, and the box around them.
    int Lit(const Rect& r, Rect* box = nullptr) {
        std::vector<uint32_t> px;
        EXPECT_TRUE(renderer->ReadPixels(px));
        // The inverted start values let the first lit pixel set all four edges. With no lit pixel
        // the box keeps a negative width and height, so it means something only when the count is
        // above zero.
        int count = 0, x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        // Only the lowest byte, blue, is compared, so white text counts while pure red or green
        // text does not. The bounds check lets a rectangle reach past the screen.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
                if (x >= 0 && y >= 0 && x < 720 && y < 1280 && (px[y * 720 + x] & 0xff) > 100) {
                    ++count;
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        // The edges are inclusive pixel indices, hence the + 1: pixels 100 to 109 are 10 wide.
        if (box) *box = {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
        return count;
    }
};

TEST_P(TextTest, CyrillicAndLatinRender) {
    Canvas& canvas = MakeCanvas();
    for (const char* value : {"Привет, кузница — ёж", "Forge", "Σφυρί"}) {
        Text& t = MakeText(canvas.gameObject(), value, {700, 100});
        t.alignment = TextAnchor::MiddleCenter;
        Frame();
        Rect box;
        EXPECT_GT(Lit({0, 590, 720, 100}, &box), 200) << value;
        EXPECT_LT(Lit({0, 0, 720, 580}), 1) << value;  // nothing outside its rectangle
        EXPECT_NEAR(box.x + box.w * 0.5f, 360, 6) << value;  // centred
        // Remove the label at once, or its pixels would be counted with those of the next value.
        engine.world().DestroyImmediate(t.gameObject());
    }
    // Cyrillic glyphs come from the font, not as missing-glyph boxes of one width.
    TextRequest a, b;
    // These requests go straight to the renderer. Both strings have four letters, so placeholder
    // boxes would give a ratio of 1 and miss the 1.3 bound.
    a.font = b.font = "Fonts/DejaVuSans";
    a.pixelSize = b.pixelSize = 40;
    a.text = "ШШШШ";
    b.text = "гггг";
    EXPECT_GT(renderer->MeasureText(a).x, renderer->MeasureText(b).x * 1.3f);
}

TEST_P(TextTest, AlignmentPlacesTheBlockInItsRectangle) {
    Canvas& canvas = MakeCanvas();
    struct Case {
        TextAnchor anchor;
        bool left, right, top, bottom;  // which edges the lit box hugs
    } cases[] = {
        {TextAnchor::UpperLeft, true, false, true, false},
        {TextAnchor::MiddleCenter, false, false, false, false},
        {TextAnchor::LowerRight, false, true, false, true},
    };
    // The rectangle is 600x300 centred: x 60..660, y 490..790.
    for (const Case& c : cases) {
        Text& t = MakeText(canvas.gameObject(), "Anvil", {600, 300});
        t.alignment = c.anchor;
        Frame();
        Rect box;
        ASSERT_GT(Lit({0, 0, 720, 1280}, &box), 100);
        // An edge counts as hugged when the ink comes within 20 pixels of it: 60 + 20 = 80, 660 -
        // 20 = 640, 490 + 20 = 510 and 790 - 20 = 770. Comparing with the flags also demands that
        // the ink stays clear of the edges marked false.
        EXPECT_EQ(box.x < 80, c.left);
        EXPECT_EQ(box.x + box.w > 640, c.right);
        EXPECT_EQ(box.y < 510, c.top);
        EXPECT_EQ(box.y + box.h > 770, c.bottom);
        engine.world().DestroyImmediate(t.gameObject());
    }
}

TEST_P(TextTest, WrapsWithinWidthAndTruncatesWhenAsked) {
    Canvas& canvas = MakeCanvas();
    const std::string words = "hammer tongs anvil bellows quench temper";
    Text& t = MakeText(canvas.gameObject(), words, {300, 600}, 30);
    Frame();
    Rect wrapped;
    ASSERT_GT(Lit({0, 0, 720, 1280}, &wrapped), 100);
    EXPECT_LE(wrapped.w, 301);
    EXPECT_GT(wrapped.h, 70);  // at least two lines

    // Without wrapping the same words run past the 300-unit rectangle on a single line, so the box
    // must get wider and lower.
    t.wrapping = false;
    Frame();
    Rect single;
    Lit({0, 0, 720, 1280}, &single);
    EXPECT_GT(single.w, 301);
    EXPECT_LT(single.h, 40);

    // A word longer than the width is broken rather than spilling out.
    t.wrapping = true;
    t.SetText("Superlongunbreakablewordthatneverends");
    Frame();
    Rect broken;
    Lit({0, 0, 720, 1280}, &broken);
    EXPECT_LE(broken.w, 301);

    // Truncate keeps whole lines inside the height.
    t.SetText(words + " " + words);
    // The words were doubled so that the wrapped block is taller than the 80 units set below and
    // there is something to cut.
    t.verticalOverflow = Text::VerticalOverflow::Truncate;
    t.gameObject().GetComponent<RectTransform>()->sizeDelta = {300, 80};
    Frame();
    Rect cut;
    Lit({0, 0, 720, 1280}, &cut);
    EXPECT_LE(cut.h, 81);
}

TEST_P(TextTest, RichTagsChangeColourAndSizeOfTheirPart) {
    Canvas& canvas = MakeCanvas();
    Text& t = MakeText(canvas.gameObject(), "<color=#ff0000>RRRR</color><size=80>G</size>", {700, 200});
    // The label's own colour is green, so red pixels can come only from the colour tag, and the G,
    // which has no colour tag, must stay green.
    t.color = Color::Hex(0x00ff00);
    Frame();
    std::vector<uint32_t> px;
    ASSERT_TRUE(renderer->ReadPixels(px));
    int red = 0, green = 0, redMaxY = 0, greenMinY = 1280, greenMaxY = 0;
    // Rows 500 to 799 take in the whole 200-unit label, which covers y 540..740.
    for (int y = 500; y < 800; ++y)
        for (int x = 0; x < 720; ++x) {
            const uint32_t p = px[y * 720 + x];
            // Only nearly pure colours count, which leaves out the dimmer blended pixels at the
            // glyph edges.
            if (((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) < 60) {
                ++red;
                redMaxY = std::max(redMaxY, y);
            }
            if (((p >> 8) & 0xff) > 200 && ((p >> 16) & 0xff) < 60) {
                ++green;
                greenMinY = std::min(greenMinY, y);
                greenMaxY = std::max(greenMaxY, y);
            }
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(green, 100);
    EXPECT_GT(greenMaxY - greenMinY, 45);  // the big letter is taller than the 40-unit ones
    EXPECT_NEAR(greenMaxY, redMaxY, 3);    // and they share a baseline
}

TEST_P(TextTest, StaticAndFadingTextIsNotRenderedAgain) {
    Canvas& canvas = MakeCanvas();
    Text& t = MakeText(canvas.gameObject(), "Score 1200", {400, 100});
    Frame();
    // The counter keeps growing, so the checks compare it with a snapshot and not with a fixed
    // number.
    const uint64_t renders = renderer->stats().textRenders;
    EXPECT_GT(renders, 0u);
    for (int i = 0; i < 10; ++i) {
        // Alpha goes from 1.0 down to 0.19 and never reaches zero, so the label is still visible
        // in each of the ten frames.
        t.color = Color(1, 1, 1, 1.0f - i * 0.09f);  // a fade changes only the alpha
        Frame();
    }
    EXPECT_EQ(renderer->stats().textRenders, renders);
    t.SetText("Score 1250");
    Frame();
    EXPECT_GT(renderer->stats().textRenders, renders);
    // Going back to a label drawn a moment ago finds it cached.
    const uint64_t after = renderer->stats().textRenders;
    t.SetText("Score 1200");
    // MakeText set white, so text and colour match the first render again once the fade is undone.
    t.color = Color::White();
    Frame();
    EXPECT_EQ(renderer->stats().textRenders, after);
    // A new colour is new pixels.
    t.color = Color::Hex(0xff0000);
    Frame();
    EXPECT_GT(renderer->stats().textRenders, after);
    std::vector<uint32_t> px;
    ASSERT_TRUE(renderer->ReadPixels(px));
    int red = 0, white = 0;
    for (uint32_t p : px) {
        // The mask drops the top byte and compares the three colour bytes exactly. A single white
        // pixel would mean the old picture was still being drawn.
        red += (p & 0xffffff) == 0xff0000;
        white += (p & 0xffffff) == 0xffffff;
    }
    EXPECT_GT(red, 50);
    EXPECT_EQ(white, 0);
}

TEST_P(TextTest, BestFitShrinksToTheRectangle) {
    Canvas& canvas = MakeCanvas();
    Text& t = MakeText(canvas.gameObject(), "Collect forty rubies", {200, 60});
    t.wrapping = false;
    t.bestFit = true;
    t.minSize = 8;
    t.maxSize = 60;
    Frame();
    EXPECT_LT(t.UsedFontSize(), 30);
    EXPECT_GE(t.UsedFontSize(), 8);
    Rect box;
    Lit({0, 0, 720, 1280}, &box);
    EXPECT_LE(box.w, 201);
    // The fit must be redone when the text changes: the short text may grow past 30 in the same
    // rectangle that held the long one below it.
    t.SetText("Ok");
    Frame();
    EXPECT_GT(t.UsedFontSize(), 30);
}

TEST_P(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Canvas& canvas = MakeCanvas();
    struct Case {
        const char* text;
        Vec2 rect;
        int minSize, maxSize;
    } cases[] = {
        {"Collect forty rubies", {200, 60}, 8, 60},    // bound by the width
        {"Ok", {400, 30}, 8, 60},                      // bound by the height
        {"Ok", {400, 300}, 8, 60},                     // the largest size fits
        {"A very long line that fits nowhere", {20, 10}, 8, 40},  // nothing fits: the smallest
        {"Forge", {137, 200}, 10, 11},
        {"Привет, кузница", {333, 80}, 6, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text& t = MakeText(canvas.gameObject(), c.text, c.rect);
        t.wrapping = false;
        t.bestFit = true;
        t.minSize = c.minSize;
        t.maxSize = c.maxSize;
        Frame();
        // Every size tried in turn, measured as the label measures itself.
        Text& probe = MakeText(canvas.gameObject(), c.text, c.rect);
        // Best fit is not switched on for the probe, so its fontSize decides what PreferredSize
        // measures.
        probe.wrapping = false;
        const float scale = canvas.ScaleFactor();
        // Starting from minSize gives the expected answer when no size passes, as in the 20x10
        // case.
        int expected = c.minSize;
        // Going down from maxSize makes the first size that fits the largest one.
        for (int size = c.maxSize; size >= c.minSize; --size) {
            probe.fontSize = size;
            const Vec2 s = probe.PreferredSize() * scale;
            // Both sides are in screen pixels, with half a pixel of tolerance: at scale 1 a
            // 137-wide rectangle accepts up to 137.5. A different tolerance in the label's own
            // fitting could move the chosen size by one.
            if (s.x <= c.rect.x * scale + 0.5f && s.y <= c.rect.y * scale + 0.5f) {
                expected = size;
                break;
            }
        }
        EXPECT_EQ(t.UsedFontSize(), expected);
        engine.world().DestroyImmediate(t.gameObject());
        engine.world().DestroyImmediate(probe.gameObject());
    }
}

TEST_P(TextTest, MissingFontLogsOnceAndDrawsNothing) {
    Canvas& canvas = MakeCanvas();
    Text& t = MakeText(canvas.gameObject(), "invisible", {400, 100});
    t.font = "Fonts/NoSuchFont";
    // Over a single frame, a message repeated on every frame would also count as one.
    Frame(3);
    EXPECT_EQ(Lit({0, 0, 720, 1280}), 0);
    int lines = 0;
    for (const std::string& l : logs) lines += l.find("Fonts/NoSuchFont") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, TextTest, ::testing::Bool(), ModeName);

}  // namespace
}  // namespace gf::test
