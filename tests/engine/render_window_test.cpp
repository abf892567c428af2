/*
 * Runs the renderer on a software window instead of an offscreen frame and reads back the window's
 * own surface. One test changes the scene step by step and compares the window after a normal
 * frame with the same scene presented whole. The other checks when the window appears, where the
 * scaled frame lies in it and how many pixels are sent to it. Both call Build() first and run once
 * for each window size listed at the end.
 */
#include <SDL.h>

#include <cstring>
#include <functional>

#include "engine/ui/text.h"
#include "render_fixture.h"

namespace gf::test {
namespace {

// In window pixels. The logical frame stays at the fixture's 720x1280 and is scaled to fit.
struct WindowSize {
    int w, h;
};

// A software window (the dummy video driver gives it a surface of its own): what reaches the
// window when only changed parts are carried must be what carrying the whole frame gives.
class WindowPresentTest : public RenderFixture, public ::testing::WithParamInterface<WindowSize> {
protected:
    // Point into the scene and are null until Build() runs; label stays null if the fonts could
    // not be copied.
    GameObject* sprite = nullptr;
    Image* box = nullptr;
    Image* spinner = nullptr;
    Text* label = nullptr;

    void SetUp() override {
        // Must come before the base SetUp(), which starts the renderer: SDL reads the driver hint
        // when its video part starts. Override priority beats an SDL_VIDEODRIVER set in the
        // environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        RenderFixture::SetUp();
    }
    void Configure(Renderer::Options& options) override {
        // Replaces the headless default that Start() has already put in the options.
        options.headless = false;
        options.backend = Renderer::Backend::Software;
        options.windowWidth = GetParam().w;
        options.windowHeight = GetParam().h;
    }

    void Build() {
        const ChangeScene scene = BuildChangeScene();
        sprite = scene.sprite;
        box = scene.box;
        spinner = scene.spinner;
        Canvas& canvas = *scene.canvas;
        if (HasFonts()) {
            GameObject& l = canvas.gameObject().CreateChild("Label");
            l.AddComponent<RectTransform>().sizeDelta = {300, 60};
            label = &l.AddComponent<Text>();
            label->fontSize = 40;
            label->SetText("0:59");
        }
    }

    // The window's pixels as 0xRRGGBB.
    std::vector<uint32_t> WindowPixels() {
        // Fetched on every call, since SDL invalidates a window's surface when the window is
        // resized.
        SDL_Surface* s = SDL_GetWindowSurface(renderer->Window());
        std::vector<uint32_t> out;
        if (!s) return out;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // Rows are stepped by pitch, which may exceed the width in bytes. The result has
                // no such padding, so pixel (x, y) is at y * w + x.
                const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
                uint32_t raw = 0;
                std::memcpy(&raw, p, s->format->BytesPerPixel);
                uint8_t r, g, b;
                SDL_GetRGB(raw, s->format, &r, &g, &b);
                out.push_back((uint32_t{r} << 16) | (uint32_t{g} << 8) | b);
            }
        SDL_UnlockSurface(s);
        return out;
    }

    void ExpectSameAsWhole(const char* what, int step) {
        Frame();
        const std::vector<uint32_t> carried = WindowPixels();
        // Presents the same scene again in full. OnRender() is called directly rather than through
        // Frame(), so no engine frame passes in between and a difference can only come from how
        // the pixels were carried.
        renderer->Invalidate();
        renderer->RequestPresent();
        renderer->OnRender();
        const std::vector<uint32_t> whole = WindowPixels();
        ASSERT_EQ(carried.size(), whole.size()) << what;
        size_t differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += carried[i] != whole[i];
        EXPECT_EQ(differing, 0u) << what << ", step " << step;
    }
};

TEST_P(WindowPresentTest, CarriedPartsMatchTheWholeFrame) {
    ASSERT_EQ(renderer->ChosenBackend(), Renderer::Backend::Software);
    Build();
    Frame(3);
    // The order matters: the cases share one scene, and the last one runs in the window that the
    // resize left.
    const struct {
        const char* what;
        std::function<void(int)> change;
    } cases[] = {
        {"sprite moves", [&](int i) { sprite->transform().SetPosition({0.3f * i, -0.2f * i}); }},
        {"colour changes", [&](int i) { box->color = Color(0.1f * i, 0.5f, 1.0f - 0.1f * i, 1.0f); }},
        {"picture rotates", [&](int i) { spinner->transform().SetLocalRotation(17.0f * i); }},
        {"countdown ticks", [&](int i) { if (label) label->SetText("0:" + std::to_string(59 - i)); }},
        {"window resized", [&](int i) { SDL_SetWindowSize(renderer->Window(), GetParam().w - 10 * i, GetParam().h + 7 * i); }},
        {"after the resize", [&](int i) { box->gameObject().SetActive(i % 2 == 0); }},
    };
    // Steps are set from i, not added up: a 720x1280 window becomes 710x1287, 700x1294, then
    // 690x1301.
    for (const auto& c : cases)
        for (int i = 1; i <= 3; ++i) {
            c.change(i);
            ExpectSameAsWhole(c.what, i);
        }
}

TEST_P(WindowPresentTest, ShowsTheFrameLetterboxedAndSendsOnlyWhatChanged) {
    Build();
    // Mapped with its first frame, not before: no blank window first.
    EXPECT_TRUE(SDL_GetWindowFlags(renderer->Window()) & SDL_WINDOW_HIDDEN);
    Frame();
    EXPECT_FALSE(SDL_GetWindowFlags(renderer->Window()) & SDL_WINDOW_HIDDEN);
    Frame(9);
    const std::vector<uint32_t> window = WindowPixels();
    const int w = GetParam().w, h = GetParam().h;
    ASSERT_EQ(window.size(), static_cast<size_t>(w) * h);
    // The tighter side sets the scale and the spare room is split in two. For 600x800 it is
    // min(0.833, 0.625) = 0.625, so the frame is 450 wide with bars of 75, and the box's middle
    // falls at (175, 212).
    const float scale = std::min(w / 720.0f, h / 1280.0f);
    const int barX = static_cast<int>((w - 720 * scale) / 2), barY = static_cast<int>((h - 1280 * scale) / 2);
    if (barX >= 2) {
        EXPECT_EQ(window[static_cast<size_t>(h / 2) * w], 0u) << "left bar";
    }
    if (barY >= 2) {
        EXPECT_EQ(window[static_cast<size_t>(w / 2)], 0u) << "top bar";
    }
    // The box's middle, through the scaling: (-200, 300) from the centre, y up.
    const int bx = static_cast<int>(w / 2 - 200 * scale), by = static_cast<int>(h / 2 - 300 * scale);
    EXPECT_TRUE(Near(window[static_cast<size_t>(by) * w + bx], 0x40c040)) << std::hex << window[static_cast<size_t>(by) * w + bx];
    // Only at this scale does each frame pixel have one window pixel to match; the mask drops the
    // alpha that WindowPixels() leaves out.
    if (scale == 1.0f) {
        std::vector<uint32_t> frame;
        ASSERT_TRUE(renderer->ReadPixels(frame));
        size_t differing = 0;
        for (size_t i = 0; i < frame.size(); ++i) differing += (frame[i] & 0xFFFFFF) != window[i];
        EXPECT_EQ(differing, 0u) << "an unscaled window shows the frame as it is";
    }

    const uint64_t before = renderer->stats().presentedPixels;
    Frame(5);
    EXPECT_EQ(renderer->stats().presentedPixels, before) << "a still frame was sent to the window";
    box->color = Color::Hex(0xffffff);
    Frame();
    const uint64_t sent = renderer->stats().presentedPixels - before;
    EXPECT_GT(sent, 0u);
    // At scale 1 the box covers 120 * 80 = 9600 pixels, about 1% of the window, well under the 5%
    // allowed.
    EXPECT_LT(sent, static_cast<uint64_t>(w) * h / 20) << "a small change sent most of the window";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowPresentTest, ::testing::Values(WindowSize{720, 1280}, WindowSize{450, 800}, WindowSize{600, 800},
                                                                              WindowSize{1080, 1920}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             // Gives names such as "600x800"; gtest needs them unique and made of
                             // letters, digits and underscores.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace gf::test
