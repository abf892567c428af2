/*
 * Covers how a window's place and size pass from one run of the program to the next. The first
 * test fits saved geometry to a list of display rectangles, and the second writes and reads the
 * geometry file in a temporary directory. The last joins both ends with three engine runs sharing
 * one directory. Each run sits in its own block, so its engine has shut down and its state is on
 * disk before the next one opens a window.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/window_state.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "support/temp_dir.h"

namespace gf {
namespace {

using glintfall::testing::TempDir;

WindowGeometry At(int x, int y, int w, int h) {
    WindowGeometry g;
    g.x = x;
    g.y = y;
    g.width = w;
    g.height = h;
    g.hasPosition = true;
    return g;
}

TEST(WindowGeometry, FitsTheDisplaysThereAreNow) {
    const std::vector<Rect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowGeometry saved;
        std::vector<Rect> displays;
        bool keepsPosition;
        int width;
        int height;
    };
    // The two displays meet at x = 1920, so a window at 2000 lies on the second. At x = 1880 only
    // 40 pixels of it are left on a lone 1920-wide display, too few to keep the position. An
    // oversized window keeps its place and shrinks to its display, and an empty display list
    // changes nothing.
    const Case cases[] = {
        {"on the first display", At(100, 50, 450, 800), two, true, 450, 800},
        {"on the second display", At(2000, 100, 450, 800), two, true, 450, 800},
        {"on a display that is gone", At(2000, 100, 450, 800), {{0, 0, 1920, 1080}}, false, 450, 800},
        {"title bar above the top", At(100, -30, 450, 800), two, false, 450, 800},
        {"only a sliver on screen", At(1880, 0, 450, 800), {{0, 0, 1920, 1080}}, false, 450, 800},
        {"larger than its display", At(0, 0, 3000, 2000), two, true, 1920, 1080},
        {"no displays known", At(-5000, -5000, 450, 800), {}, true, 450, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowGeometry fitted = c.saved.FittedTo(c.displays);
        EXPECT_EQ(fitted.hasPosition, c.keepsPosition);
        if (c.keepsPosition) {
            EXPECT_EQ(fitted.x, c.saved.x);
            EXPECT_EQ(fitted.y, c.saved.y);
        }
        EXPECT_EQ(fitted.width, c.width);
        EXPECT_EQ(fitted.height, c.height);
    }
}

TEST(WindowGeometry, ReadsBackWhatItWroteAndRefusesWhatMakesNoSense) {
    TempDir dir;
    // A negative x must survive the round trip: a display left of the primary one has negative
    // coordinates, so -40 is a real position.
    WindowGeometry g = At(-40, 30, 600, 900);
    g.fullscreen = true;
    ASSERT_TRUE(g.Save(dir.path()));
    const auto back = WindowGeometry::Load(dir.path());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->y, 30);
    EXPECT_EQ(back->width, 600);
    EXPECT_EQ(back->height, 900);
    EXPECT_TRUE(back->hasPosition);
    EXPECT_TRUE(back->fullscreen);
    EXPECT_FALSE(back->maximized);

    // Besides broken JSON and an array, these are a missing height, a width too small to accept, a
    // fraction, a string and a number beyond the 32-bit range. Load has to return nothing for
    // them, not a partly filled geometry.
    for (const char* text : {"", "{", "[1,2]", R"({"width": 600})", R"({"width": 10, "height": 900})",
                             R"({"width": 600.5, "height": 900})", R"({"width": "600", "height": 900})",
                             R"({"width": 600, "height": 99999999999})"}) {
        SCOPED_TRACE(text);
        dir.Write(WindowGeometry::kFileName, text);
        EXPECT_FALSE(WindowGeometry::Load(dir.path()));
    }
    // A size without a place opens centred.
    dir.Write(WindowGeometry::kFileName, R"({"width": 500, "height": 880, "x": 12})");
    // An x without a y does not count as a position.
    const auto sized = WindowGeometry::Load(dir.path());
    ASSERT_TRUE(sized);
    EXPECT_FALSE(sized->hasPosition);
    EXPECT_EQ(sized->width, 500);
}

// One run of a windowed engine (SDL's dummy video driver gives real windows without a display):
// `change` acts on the window, then the engine quits as the game does.
struct WindowRun {
    // The saved geometry has to reach the options before Init opens the window, so the keeper is
    // added and asked first. The outcome goes into ok because ASSERT macros return from the
    // function and cannot be used in a constructor.
    explicit WindowRun(const std::filesystem::path& dataDir) {
        keeper = &engine.AddService(std::make_unique<WindowStateKeeper>(dataDir), gf::FrameOrder::WindowState);
        Renderer::Options options;
        options.headless = false;
        if (keeper->Restored()) ApplyWindowGeometry(*keeper->Restored(), options);
        renderer = &engine.AddService(std::make_unique<Renderer>(), gf::FrameOrder::Renderer);
        ok = renderer->Init(options, &error);
    }
    ~WindowRun() { engine.Shutdown(); }
    Engine engine;
    WindowStateKeeper* keeper = nullptr;
    Renderer* renderer = nullptr;
    bool ok = false;
    std::string error;
};

TEST(WindowStateKeeper, TheNextRunOpensTheWindowWhereAndAsTheLastLeftIt) {
    // SDL counts subsystem inits, so this one keeps video up between the runs until the matching
    // quit at the end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    TempDir dir;
    {
        WindowRun first(dir.path());
        ASSERT_TRUE(first.ok) << first.error;
        EXPECT_FALSE(first.keeper->Restored());
        SDL_SetWindowSize(first.renderer->Window(), 400, 700);
        SDL_SetWindowPosition(first.renderer->Window(), 40, 60);
        first.engine.Frame(0.016);
    }
    {
        WindowRun second(dir.path());
        ASSERT_TRUE(second.ok) << second.error;
        int w = 0, h = 0, x = 0, y = 0;
        SDL_GetWindowSize(second.renderer->Window(), &w, &h);
        SDL_GetWindowPosition(second.renderer->Window(), &x, &y);
        EXPECT_EQ(w, 400);
        EXPECT_EQ(h, 700);
        EXPECT_EQ(x, 40);
        EXPECT_EQ(y, 60);
        EXPECT_FALSE(second.renderer->Fullscreen());
        second.renderer->ToggleFullscreen();
        second.engine.Frame(0.016);
    }
    // Full screen is remembered with the windowed size to come back to, not the screen's.
    const auto saved = WindowGeometry::Load(dir.path());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->fullscreen);
    EXPECT_EQ(saved->width, 400);
    EXPECT_EQ(saved->height, 700);
    {
        WindowRun third(dir.path());
        ASSERT_TRUE(third.ok) << third.error;
        EXPECT_TRUE(third.renderer->Fullscreen());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace gf
