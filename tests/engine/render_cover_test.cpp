/*
 * Checks two ways the renderer puts drawing off, reading its counters as well as its pixels. Each
 * fixture sets one option in Configure(), which the base fixture calls just before the renderer's
 * Init(). The first test has pictures made over several frames behind a black panel; the second
 * moves a box by fractions of a pixel and counts the frames drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "render_fixture.h"

namespace gf::test {
namespace {

// A scene change's cover: under an opaque full-screen colour the scene is drawn (and its pictures
// made) a budget at a time, and the first frame without the cover is the whole scene.
class CoverTest : public RenderFixture {
protected:
    void Configure(Renderer::Options& options) override { options.coverDrawBudgetMicros = 1; }
};

TEST_F(CoverTest, PicturesUnderACoverAreMadeOverFramesAndShowWholeWhenItLifts) {
    Canvas& canvas = MakeCanvas();
    const char* fills[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff", "#ff00ff"};
    for (int i = 0; i < 6; ++i) {
        const std::string name = "Game/Tile" + std::to_string(i);
        WriteSquare(name, fills[i], 200);
        MakeImage(canvas.gameObject(), "Tile" + std::to_string(i), {-250.0f + 100.0f * i, 0}, {90, 90}).SetSprite(name);
    }
    // Sort order 100 puts this canvas over the tiles' canvas at 0.
    Canvas& top = MakeCanvas("Cover", 100);
    Image& cover = MakePanel(top.gameObject(), "Panel", Color::Hex(0x000000));
    Frame();
    EXPECT_TRUE(renderer->DrawingUnderCover());
    int frames = 1;
    // The limit of 20 ends the loop if the cover state never clears; the check after it then
    // fails.
    while (renderer->DrawingUnderCover() && frames < 20) {
        EXPECT_EQ(Rgb(360, 640), 0x000000u);
        Frame();
        ++frames;
    }
    EXPECT_FALSE(renderer->DrawingUnderCover());
    EXPECT_GT(frames, 2) << "a budget of a microsecond drew six new pictures at once";
    const uint64_t rasters = renderer->stats().rasterisations;
    // The count is taken before the cover goes, so a tile first rasterised on being shown would
    // raise it.
    cover.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(renderer->stats().rasterisations, rasters) << "the scene met its pictures only once shown";
    for (int i = 0; i < 6; ++i) {
        // Skips the '#' and reads the rest as hex. Tile i is centred at 360 - 250 + 100 * i, so
        // tile 0 is read at x = 110.
        const uint32_t expected = std::stoul(std::string(fills[i] + 1), nullptr, 16);
        EXPECT_TRUE(Near(Rgb(110 + 100 * i, 640), expected)) << i << ": " << std::hex << Rgb(110 + 100 * i, 640);
    }
}

// A slow drift is drawn once it adds up to the nudge, and where it stops.
class NudgeTest : public RenderFixture {
protected:
    void Configure(Renderer::Options& options) override { options.nudgePixels = 0.5f; }
};

TEST_F(NudgeTest, DriftsUnderHalfAPixelWaitUntilTheyAddUpOrStop) {
    Canvas& canvas = MakeCanvas();
    Image& box = MakeImage(canvas.gameObject(), "Box", {0, 0}, {100, 100}, Color::Hex(0x40c040));
    RectTransform& rect = *box.gameObject().GetComponent<RectTransform>();
    Frame(3);
    const auto drawn = [&] { return renderer->stats().frames; };
    uint64_t before = drawn();
    // One canvas unit is one pixel here: the reference layout and the frame are both 720x1280.
    rect.anchoredPosition.x += 0.2f;
    Frame();
    EXPECT_EQ(drawn(), before) << "0.2 px drawn at once";
    rect.anchoredPosition.x += 0.2f;
    Frame();
    EXPECT_EQ(drawn(), before) << "0.4 px drawn at once";
    rect.anchoredPosition.x += 0.2f;
    Frame();
    EXPECT_EQ(drawn(), before + 1) << "0.6 px since the frame on screen, not drawn";
    // Drawing at 0.6 px moved the reference, so the next 0.2 px counts from there.
    before = drawn();
    rect.anchoredPosition.x += 0.2f;
    Frame();
    EXPECT_EQ(drawn(), before);
    Frame();  // it stopped 0.2 px from what is shown
    EXPECT_EQ(drawn(), before + 1) << "the place it stopped at was never drawn";
    before = drawn();
    rect.anchoredPosition.x += 3.0f;
    Frame();
    EXPECT_EQ(drawn(), before + 1) << "a whole move waited";
    box.color = Color::Hex(0xffffff);
    Frame();
    EXPECT_EQ(drawn(), before + 2) << "a change of colour waited";
}

}  // namespace
}  // namespace gf::test
