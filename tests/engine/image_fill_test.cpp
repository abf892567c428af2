#include "render_fixture.h"

namespace gf::test {
namespace {

class ImageFillTest : public BothModes<> {};

// A 400x400 red image centred on the screen (x 160..560, y 440..840), black around it. Probes sit in
// the middle of each half or quadrant.
constexpr uint32_t kRed = 0xff0000, kBlack = 0x000000;
struct Probe {
    int x, y;
};
constexpr Probe kLeft{280, 640}, kRight{440, 640}, kTop{360, 540}, kBottom{360, 740};
constexpr Probe kTopRight{460, 540}, kTopLeft{260, 540}, kBottomRight{460, 740}, kBottomLeft{260, 740};
constexpr Probe kFarLeft{180, 640}, kFarRight{540, 640};

TEST_P(ImageFillTest, FilledImagesShowTheirPart) {
    WriteSquare("Game/Red", "#ff0000");
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::vector<Probe> filled, empty;
    } cases[] = {
        {"horizontal 0", Image::FillMethod::Horizontal, 0, true, 0.0f, {}, {kFarLeft, kLeft, kRight}},
        {"horizontal 0.25 from left", Image::FillMethod::Horizontal, 0, true, 0.25f, {kFarLeft}, {kLeft, kRight, kFarRight}},
        {"horizontal 0.25 from right", Image::FillMethod::Horizontal, 1, true, 0.25f, {kFarRight}, {kFarLeft, kLeft, kRight}},
        {"horizontal 1", Image::FillMethod::Horizontal, 0, true, 1.0f, {kFarLeft, kLeft, kRight, kFarRight}, {}},
        {"vertical 0.5 from bottom", Image::FillMethod::Vertical, 0, true, 0.5f, {kBottom}, {kTop}},
        {"radial 0", Image::FillMethod::Radial360, 2, true, 0.0f, {}, {kTopRight, kTopLeft, kBottomRight, kBottomLeft}},
        {"radial 0.25 from top clockwise", Image::FillMethod::Radial360, 2, true, 0.25f, {kTopRight}, {kTopLeft, kBottomRight, kBottomLeft}},
        {"radial 0.25 from top anticlockwise", Image::FillMethod::Radial360, 2, false, 0.25f, {kTopLeft}, {kTopRight, kBottomRight, kBottomLeft}},
        {"radial 0.25 from bottom clockwise", Image::FillMethod::Radial360, 0, true, 0.25f, {kBottomLeft}, {kTopRight, kTopLeft, kBottomRight}},
        {"radial 0.75 from right clockwise", Image::FillMethod::Radial360, 1, true, 0.75f, {kBottomRight, kBottomLeft, kTopLeft}, {kTopRight}},
        {"radial 1", Image::FillMethod::Radial360, 2, true, 1.0f, {kTopRight, kTopLeft, kBottomRight, kBottomLeft}, {}},
    };
    Canvas& canvas = MakeCanvas();
    for (const bool withPicture : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.name) + (withPicture ? " (picture)" : " (colour)");
            Image& img = MakeImage(canvas.gameObject(), "Fill", {0, 0}, {400, 400}, withPicture ? Color::White() : Color::Hex(kRed));
            if (withPicture) img.SetSprite("Game/Red");
            img.type = Image::Type::Filled;
            img.fillMethod = c.method;
            img.fillOrigin = c.origin;
            img.fillClockwise = c.clockwise;
            img.fillAmount = c.amount;
            // The first frame is drawn directly, later ones from exact copies: both must be right.
            for (int frame = 0; frame < 3; ++frame) {
                Frame();
                for (Probe p : c.filled) EXPECT_PRED3(Near, Rgb(p.x, p.y), kRed, 3) << what << " filled at " << p.x << "," << p.y;
                for (Probe p : c.empty) EXPECT_PRED3(Near, Rgb(p.x, p.y), kBlack, 3) << what << " empty at " << p.x << "," << p.y;
            }
            engine.world().DestroyImmediate(img.gameObject());
        }
    }
}

TEST_P(ImageFillTest, PreserveAspectAndSlicedKeepPictureShape) {
    // A 200x100 picture: a blue frame 10 px wide around white.
    WriteAsset("Game/Frame.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><rect width='200' height='100' fill='#0000ff'/>"
               "<rect x='10' y='10' width='180' height='80' fill='#ffffff'/></svg>");
    Canvas& canvas = MakeCanvas();
    Image& fit = MakeImage(canvas.gameObject(), "Fit", {0, 300}, {400, 400});
    fit.SetSprite("Game/Frame");
    fit.preserveAspect = true;  // drawn 400x200 in the middle of its 400x400 rectangle
    Sprite sliced("Game/Frame");
    sliced.border = {10, 10, 10, 10};
    Image& nine = MakeImage(canvas.gameObject(), "Nine", {0, -300}, {600, 300});
    nine.SetSprite(sliced);
    nine.type = Image::Type::Sliced;
    Frame(3);
    // Fit: the rectangle spans y 140..540 on screen, the picture only 240..440.
    EXPECT_EQ(Rgb(360, 200), 0x000000u);
    EXPECT_PRED3(Near, Rgb(360, 245), 0x0000ffu, 3);
    EXPECT_PRED3(Near, Rgb(360, 340), 0xffffffu, 3);
    // Sliced: 600x300 at y 790..1090; the border stays 10 units thick instead of stretching to 30.
    EXPECT_PRED3(Near, Rgb(360, 795), 0x0000ffu, 3);
    EXPECT_PRED3(Near, Rgb(360, 805), 0xffffffu, 3);
    EXPECT_PRED3(Near, Rgb(65, 940), 0x0000ffu, 3);
    EXPECT_PRED3(Near, Rgb(75, 940), 0xffffffu, 3);
}

TEST_P(ImageFillTest, SpotlightLeavesARoundHole) {
    Canvas& canvas = MakeCanvas();
    MakePanel(canvas.gameObject(), "Scene", Color::White());
    Image& shade = MakeImage(canvas.gameObject(), "Blackout", {0, 0}, {600, 1000}, Color(0, 0, 0, 1));
    shade.holeCentre = {-200, 300};  // near the top-left corner of the shade: part of the circle is outside it
    shade.holeRadius = 150;
    Frame(3);
    // The shade spans x 60..660, y 140..1140; the hole is centred at (160, 340).
    struct Spot {
        int x, y;
        uint32_t rgb;
    } probes[] = {
        {160, 340, 0xffffff}, {160 + 140, 340, 0xffffff}, {160, 340 - 140, 0xffffff},  // inside
        {160 + 160, 340, 0x000000}, {160 + 110, 340 + 110, 0x000000},                  // just outside (corner of the square)
        {30, 340, 0xffffff},   // left of the shade, where the circle would reach: the scene shows
        {360, 800, 0x000000},  // far from the hole
        {700, 640, 0xffffff},  // beside the shade
    };
    for (const Spot& p : probes) EXPECT_PRED3(Near, Rgb(p.x, p.y), p.rgb, 3) << p.x << "," << p.y;
    // A moved hole moves with it.
    shade.holeCentre = {0, 0};
    Frame();
    EXPECT_PRED3(Near, Rgb(360, 640), 0xffffffu, 3);
    EXPECT_PRED3(Near, Rgb(160, 340), 0x000000u, 3);
}

INSTANTIATE_TEST_SUITE_P(Modes, ImageFillTest, ::testing::Bool(), ModeName);

}  // namespace
}  // namespace gf::test
