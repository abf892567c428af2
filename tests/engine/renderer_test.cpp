#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_drawable.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "render_fixture.h"

namespace gf::test {
namespace {

// Something that draws itself in the world, as particle systems do: a plain square of one unit.
class Square : public Component, public WorldDrawable {
public:
    int order = 0;
    Color color = Color::White();
    int WorldSortingLayerIndex() const override { return 0; }
    int WorldSortingOrder() const override { return order; }
    void DrawWorld(Renderer& r, const Affine& worldToScreen) override {
        r.DrawSolid(Quad::FromLocal(worldToScreen * transform().LocalToWorld(), {-0.5f, -0.5f, 1, 1}), color);
    }
};

class RendererTest : public BothModes<> {
protected:
    Camera& MakeCamera(Color background, float size = 6.4f) {
        GameObject& go = engine.world().CreateObject("Main Camera");
        go.SetTag("MainCamera");
        Camera& cam = go.AddComponent<Camera>();
        cam.orthographicSize = size;  // 6.4: 100 pixels per unit on 1280 rows
        cam.backgroundColor = background;
        return cam;
    }
    SpriteRenderer& MakeSprite(const std::string& name, const std::string& picture, Vec2 at, GameObject* parent = nullptr) {
        GameObject& go = engine.world().CreateObject(name, parent);
        go.transform().SetLocalPosition(at);
        SpriteRenderer& s = go.AddComponent<SpriteRenderer>();
        s.SetSprite(picture);
        return s;
    }
};

TEST_P(RendererTest, ScreenshotOfSmallSceneHasExpectedColours) {
    WriteSquare("Game/Red", "#ff0000");
    MakeCamera(Color::Hex(0x102030));
    MakeSprite("Block", "Game/Red", {0, 0});  // 100x100 px in the screen centre
    Canvas& canvas = MakeCanvas();
    GameObject& corner = canvas.gameObject().CreateChild("Corner");
    Image& img = corner.AddComponent<Image>();
    img.color = Color::Hex(0x00ff00);
    RectTransform& rt = *corner.GetComponent<RectTransform>();
    rt.SetAnchors({0, 1}, {0, 1});
    rt.pivot = {0, 1};
    rt.sizeDelta = {50, 50};
    Frame(3);

    const std::string path = (assets / "shots" / "scene.png").string();
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(argb->w, 720);
    ASSERT_EQ(argb->h, 1280);
    auto at = [&](int x, int y) { return static_cast<const uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x] & 0xFFFFFF; };
    struct Case {
        int x, y;
        uint32_t rgb;
    } cases[] = {
        {360, 640, 0xff0000}, {315, 595, 0xff0000}, {404, 684, 0xff0000},  // sprite
        {305, 640, 0x102030}, {360, 700, 0x102030}, {700, 1200, 0x102030},  // background
        {10, 10, 0x00ff00},   {49, 49, 0x00ff00},   {55, 10, 0x102030},      // UI corner
    };
    for (const Case& c : cases) EXPECT_PRED3(Near, at(c.x, c.y), c.rgb, 3) << "at " << c.x << "," << c.y;
    SDL_FreeSurface(argb);
}

TEST_P(RendererTest, MissingPictureLogsOnceAndDrawsNothing) {
    MakeCamera(Color::Hex(0x000080));
    MakeSprite("Ghost", "Game/DoesNotExist", {0, 0});
    Canvas& canvas = MakeCanvas();
    Image& img = MakeImage(canvas.gameObject(), "GhostImage", {0, 300}, {100, 100});
    img.SetSprite("Game/AlsoMissing");
    EXPECT_FALSE(renderer->HasPicture("Game/DoesNotExist"));
    EXPECT_FALSE(renderer->HasPicture("../etc/passwd"));
    Frame(5);
    int sprite = 0, image = 0;
    for (const std::string& line : logs) {
        if (line.find("Game/DoesNotExist") != std::string::npos) ++sprite;
        if (line.find("Game/AlsoMissing") != std::string::npos) ++image;
    }
    EXPECT_EQ(sprite, 1);
    EXPECT_EQ(image, 1);
    EXPECT_EQ(Rgb(360, 640), 0x000080u);
    EXPECT_EQ(Rgb(360, 340), 0x000080u);
}

TEST_P(RendererTest, HasPictureFindsSvgAndPngAndRefusesBrokenFiles) {
    WriteSquare("Game/Svg", "#123456", 40);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xff00ff00);
    std::filesystem::create_directories(assets / "Game");
    ASSERT_EQ(IMG_SavePNG(s, (assets / "Game" / "Png.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    WriteAsset("Game/Broken.png", "not a png at all");
    WriteAsset("Game/BrokenSvg.svg", "<svg");

    EXPECT_TRUE(renderer->HasPicture("Game/Svg"));
    EXPECT_TRUE(renderer->HasPicture("Game/Png"));
    EXPECT_FALSE(renderer->HasPicture("Game/Broken"));
    EXPECT_FALSE(renderer->HasPicture("Game/BrokenSvg"));
    EXPECT_EQ(renderer->PictureSize(renderer->FindPicture("Game/Svg")), (Vec2{40, 40}));
    EXPECT_EQ(renderer->PictureSize(renderer->FindPicture("Game/Png")), (Vec2{8, 4}));
}

// Sprites draw by sorting layer, then order, then scene order; the last drawn shows at the overlap.
TEST_P(RendererTest, SpritesSortByLayerOrderThenTreeOrder) {
    SortingLayers::Set({"Default", "Background", "Game", "Effects", "UI"});
    WriteSquare("Game/A", "#ff0000");
    WriteSquare("Game/B", "#0000ff");
    struct Case {
        const char* name;
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        uint32_t top;
    } cases[] = {
        {"same layer and order: later in tree on top", "Game", 0, "Game", 0, 0x0000ff},
        {"higher order on top", "Game", 5, "Game", 0, 0xff0000},
        {"later layer beats order", "Effects", -10, "Game", 10, 0xff0000},
        {"earlier layer below", "Background", 50, "Game", 0, 0x0000ff},
    };
    MakeCamera(Color::Black());
    for (const Case& c : cases) {
        SpriteRenderer& a = MakeSprite("A", "Game/A", {0, 0});
        SpriteRenderer& b = MakeSprite("B", "Game/B", {0, 0});
        a.SetSortingLayerName(c.layerA);
        a.sortingOrder = c.orderA;
        b.SetSortingLayerName(c.layerB);
        b.sortingOrder = c.orderB;
        Frame(2);
        EXPECT_EQ(Rgb(360, 640), c.top) << c.name;
        engine.world().DestroyImmediate(a.gameObject());
        engine.world().DestroyImmediate(b.gameObject());
    }
}

// The first frame of a new draw is scaled and tinted by SDL; later frames use an exact copy. Both must look alike.
TEST_P(RendererTest, ExactCopiesLookLikeTheFirstDraw) {
    WriteAsset("Game/Half.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
               "<rect width='50' height='100' fill='#ffffff'/><rect x='50' width='50' height='100' fill='#808080'/></svg>");
    MakeCamera(Color::Black());
    // Drawn turned once, the picture has a rasterisation for scaled drawing, so that new draws of it
    // start on the scaled path instead of being copied exactly at once.
    SpriteRenderer& turned = MakeSprite("Turned", "Game/Half", {0, 0});
    turned.transform().SetLocalRotation(30.0f);
    Frame();
    engine.world().DestroyImmediate(turned.gameObject());
    struct Case {
        const char* name;
        Color tint;
        bool flipX;
        float scale;
    } cases[] = {
        {"plain", Color::White(), false, 1.0f},
        {"tinted", Color(1.0f, 0.5f, 0.0f), false, 1.0f},
        {"mirrored", Color::White(), true, 1.0f},
        {"half transparent over black", Color(1, 1, 1, 0.5f), false, 1.0f},
        {"scaled up", Color::White(), false, 1.7f},
    };
    for (const Case& c : cases) {
        SpriteRenderer& s = MakeSprite("S", "Game/Half", {0, 0});
        s.color = c.tint;
        s.flipX = c.flipX;
        s.transform().SetLocalScale(c.scale);
        const uint64_t exactAtStart = renderer->stats().exactDraws;
        Frame();
        EXPECT_EQ(renderer->stats().exactDraws, exactAtStart) << c.name;  // the first frame was drawn scaled
        const uint32_t firstLeft = Rgb(360 - 20, 640), firstRight = Rgb(360 + 20, 640);
        const uint64_t exactBefore = renderer->stats().exactDraws;
        Frame(6);  // a translucent picture waits a few frames longer before it counts as still
        EXPECT_GT(renderer->stats().exactDraws, exactBefore) << c.name;
        EXPECT_PRED3(Near, Rgb(360 - 20, 640), firstLeft, 2) << c.name;
        EXPECT_PRED3(Near, Rgb(360 + 20, 640), firstRight, 2) << c.name;
        // The white half shows the tint, darkened by its alpha over the black background.
        const Color seen(c.tint.r * c.tint.a, c.tint.g * c.tint.a, c.tint.b * c.tint.a);
        const uint32_t expected = (uint32_t{seen.R8()} << 16) | (uint32_t{seen.G8()} << 8) | seen.B8();
        EXPECT_PRED3(Near, Rgb(c.flipX ? 380 : 340, 640), expected, 2) << c.name;
        engine.world().DestroyImmediate(s.gameObject());
    }
}

TEST_P(RendererTest, APictureDrawnManyTimesInAFrameLooksAsWhenDrawnAlone) {
    // A burst of the same fading flash: drawn once, the copies must not differ from it.
    WriteAsset("Game/Half.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
               "<rect width='50' height='100' fill='#ffffff'/><rect x='50' width='50' height='60' fill='#808080'/></svg>");
    MakeCamera(Color::Black());
    SpriteRenderer& turned = MakeSprite("Turned", "Game/Half", {0, 0});  // rasterised for scaled drawing first
    turned.transform().SetLocalRotation(30.0f);
    Frame();
    engine.world().DestroyImmediate(turned.gameObject());
    Canvas& canvas = MakeCanvas();
    const Color tint(1.0f, 0.5f, 0.2f, 0.6f);
    struct Case {
        const char* name;
        Vec2 scale;
    } cases[] = {{"plain", {1, 1}}, {"mirrored", {-1, 1}}, {"upside down", {1, -1}}};
    for (const Case& c : cases) {
        auto flash = [&](Vec2 at) {
            Image& image = MakeImage(canvas.gameObject(), "Flash", at, {76, 76}, tint);
            image.SetSprite("Game/Half");
            image.transform().SetLocalScale(c.scale);
            return &image;
        };
        // Alone, then nothing (so that the burst is not yet a still picture), then the burst.
        Image* alone = flash({-100, 0});
        Frame();
        std::vector<uint32_t> single;
        for (int y = 0; y < 76; ++y)
            for (int x = 0; x < 76; ++x) single.push_back(Rgb(360 - 100 - 38 + x, 640 - 38 + y));
        engine.world().DestroyImmediate(alone->gameObject());
        Frame();
        std::vector<Image*> burst;
        for (const Vec2 at : {Vec2{-100, 0}, Vec2{100, 0}, Vec2{0, 200}, Vec2{-100, 0}}) burst.push_back(flash(at));
        Frame();
        for (int y = 0; y < 76; ++y)
            for (int x = 0; x < 76; ++x) {
                // The last flash lies on the first: the same picture over itself, as one blended twice.
                const uint32_t once = single[static_cast<size_t>(y) * 76 + x];
                ASSERT_EQ(Rgb(360 + 100 - 38 + x, 640 - 38 + y), once) << c.name << " at " << x << "," << y;
                ASSERT_EQ(Rgb(360 - 38 + x, 640 - 200 - 38 + y), once) << c.name << " at " << x << "," << y;
            }
        for (Image* image : burst) engine.world().DestroyImmediate(image->gameObject());
        Frame();
    }
}

TEST_P(RendererTest, SelfDrawingComponentsSortAmongSprites) {
    WriteSquare("Game/Red", "#ff0000");
    Camera& cam = MakeCamera(Color::Black(), 3.2f);  // 200 pixels per unit
    cam.transform().SetLocalPosition({1, 0});         // the world origin is 200 pixels left of centre
    MakeSprite("Block", "Game/Red", {0, 0}).sortingOrder = 0;
    GameObject& go = engine.world().CreateObject("Effect");
    Square& square = go.AddComponent<Square>();
    square.color = Color::Hex(0x0000ff);
    go.transform().SetLocalScale(0.25f);  // 50 pixels
    for (const int order : {5, -5}) {
        square.order = order;
        Frame(2);
        EXPECT_EQ(Rgb(160, 640), order > 0 ? 0x0000ffu : 0xff0000u) << order;
        EXPECT_EQ(Rgb(160 + 40, 640), 0xff0000u) << order;  // the sprite around it (200 pixels wide)
    }
}

TEST_P(RendererTest, StillPicturesAreRasterisedOnce) {
    WriteSquare("Game/Red", "#ff0000", 64);
    MakeCamera(Color::Black());
    MakeSprite("A", "Game/Red", {-1, 0});
    MakeSprite("B", "Game/Red", {1, 0});
    Frame(10);
    EXPECT_EQ(renderer->stats().rasterisations, 1u);
    EXPECT_EQ(Rgb(260, 640), 0xff0000u);
}

TEST_P(RendererTest, AnimatedPicturesAreNotCopiedEveryFrame) {
    WriteSquare("Game/Spark", "#ffff00", 32);
    Camera& camera = MakeCamera(Color::Black());
    SpriteRenderer& fading = MakeSprite("Fading", "Game/Spark", {-1, 0});
    SpriteRenderer& growing = MakeSprite("Growing", "Game/Spark", {1, 0});
    // As a spark goes: each size held for a few frames, each needing a rasterisation to copy.
    SpriteRenderer& shrinking = MakeSprite("Shrinking", "Game/Spark", {0, 2});
    for (int i = 0; i < 30; ++i) {
        fading.color.a = 1.0f - i * 0.03f;
        growing.transform().SetLocalScale(1.0f + i * 0.05f);
        shrinking.transform().SetLocalScale((24.0f - static_cast<float>(i / 3)) / 32.0f);
        camera.transform().SetPosition({0.01f * static_cast<float>(i % 2), 0.0f});  // a shake: all of it drawn every frame
        Frame();
    }
    EXPECT_LE(renderer->stats().bakes, 4u);           // the first sight of each, nothing more
    EXPECT_LE(renderer->stats().rasterisations, 6u);  // a few size steps for the growing one
}

// A popup bounces in past its size and back: the sizes it holds for a frame or two on the way are
// not worth a rasterisation each; the one it comes to rest at is.
TEST_P(RendererTest, APopupBouncingInIsCopiedOnlyWhereItComesToRest) {
    WriteSquare("UI/Frame", "#c08040", 640);
    Canvas& canvas = MakeCanvas();
    Image& frame = MakeImage(canvas.gameObject(), "Frame", {0, 0}, {300, 300});
    frame.SetSprite("UI/Frame");
    Frame();
    const uint64_t bakes = renderer->stats().bakes;
    for (float side : {400.0f, 500.0f, 560.0f, 580.0f, 580.0f, 570.0f, 540.0f, 500.0f}) {
        frame.gameObject().GetComponent<RectTransform>()->sizeDelta = Vec2{side, side};
        Frame();
    }
    EXPECT_EQ(renderer->stats().bakes, bakes) << "no copy while it moves";
    Frame(8);
    EXPECT_EQ(renderer->stats().bakes, bakes + 1);
    EXPECT_EQ(Rgb(360, 640), 0xc08040u);
}

// Bouncing past its own size, a popup is drawn from the raster it grew with, not rasterised again
// at the top of each bounce.
TEST_P(RendererTest, ABounceOfAThirdPastItsSizeNeedsNoNewRaster) {
    WriteSquare("UI/Frame", "#c08040", 400);
    Canvas& canvas = MakeCanvas();
    Image& frame = MakeImage(canvas.gameObject(), "Frame", {0, 0}, {100, 100});
    frame.SetSprite("UI/Frame");
    auto size = [&](float side) {
        frame.gameObject().GetComponent<RectTransform>()->sizeDelta = Vec2{side, side};
        Frame();
    };
    for (float side : {100.0f, 150.0f, 220.0f, 300.0f, 380.0f}) size(side);
    const uint64_t grown = renderer->stats().rasterisations;
    for (float side : {440.0f, 500.0f, 530.0f, 510.0f, 460.0f, 420.0f}) size(side);
    EXPECT_EQ(renderer->stats().rasterisations, grown);
}

// Many large copies due in one frame (a popup coming to rest) are made over a few frames, and all
// of them are made even though nothing moves any more.
TEST_P(RendererTest, ManyLargeCopiesAreSpreadOverFramesAndAllMade) {
    Canvas& canvas = MakeCanvas();
    std::vector<Image*> panels;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "UI/Panel" + std::to_string(i);
        WriteSquare(name, "#4080c0", 640);
        panels.push_back(&MakeImage(canvas.gameObject(), "Panel", {0, -300.0f + i * 150}, {300, 300}));
        panels.back()->SetSprite(name);
    }
    Frame();
    for (float side : {400.0f, 500.0f, 600.0f}) {
        for (Image* p : panels) p->gameObject().GetComponent<RectTransform>()->sizeDelta = Vec2{side, side};
        Frame();
    }
    const uint64_t bakes = renderer->stats().bakes;
    uint64_t most = 0, last = bakes;
    for (int i = 0; i < 12; ++i) {
        Frame();
        most = std::max(most, renderer->stats().bakes - last);
        last = renderer->stats().bakes;
    }
    EXPECT_EQ(last, bakes + 5);
    EXPECT_LT(most, 5u) << "all five copies made in one frame";
    const uint64_t drawn = renderer->stats().frames;
    Frame(3);
    EXPECT_EQ(renderer->stats().frames, drawn) << "settled: nothing left to draw";
}

TEST_P(RendererTest, PictureGrowingInManyPlacesSharesOneRaster) {
    // A large picture drawn small (a popup's slots scaling in): one raster must serve every place
    // and every in-between size, not one made per draw.
    WriteSquare("UI/Frame", "#c08040", 840);
    Canvas& canvas = MakeCanvas();
    std::vector<Image*> slots;
    for (int i = 0; i < 9; ++i) {
        slots.push_back(&MakeImage(canvas.gameObject(), "Slot", {-240.0f + (i % 3) * 240, -240.0f + (i / 3) * 240}, {100, 100}));
        slots.back()->SetSprite("UI/Frame");
    }
    for (int f = 0; f < 10; ++f) {
        for (Image* slot : slots) slot->gameObject().GetComponent<RectTransform>()->sizeDelta = Vec2{100.0f + f * 3, 100.0f + f * 3};
        Frame();
    }
    EXPECT_LE(renderer->stats().rasterisations, 3u);  // first sight, the growing, the still copy
    EXPECT_EQ(Rgb(360, 640), 0xc08040u);
}

// A picture that keeps moving at one size must find the raster it was given again, whatever its own
// size; one that fades in place at one size is rasterised once however many copies it needs.
TEST_P(RendererTest, MovingAndFadingPicturesKeepTheirRasters) {
    struct Case {
        int natural;
        float scale;
    };
    const Case cases[] = {{32, 0.15f}, {40, 0.3f}, {64, 0.2f}, {64, 0.1f}, {100, 0.12f}, {100, 0.5f}, {200, 0.06f}};
    MakeCamera(Color::Black());
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Game/Spin" + std::to_string(n++);
        WriteSquare(name, "#ffff00", c.natural);
        SpriteRenderer& spinning = MakeSprite(name, name, {0, 0});
        spinning.transform().SetLocalScale(c.scale);
        spinning.transform().SetLocalRotation(5.0f);
        Frame();
        const uint64_t before = renderer->stats().rasterisations;
        for (int i = 0; i < 20; ++i) {
            spinning.transform().SetLocalRotation(10.0f + i * 7.0f);
            Frame();
        }
        EXPECT_EQ(renderer->stats().rasterisations, before) << c.natural << " px drawn at " << c.scale;
        engine.world().Destroy(spinning.gameObject());
        Frame();
    }
    WriteSquare("Game/Fade", "#00ffff", 40);
    SpriteRenderer& fading = MakeSprite("Fade", "Game/Fade", {0, 0});
    Frame();
    const uint64_t before = renderer->stats().rasterisations;
    for (int i = 0; i < 30; ++i) {
        // Two frames at each step: every step is steady long enough to be copied exactly.
        fading.color.a = 1.0f - (i / 2) * 0.05f;
        Frame();
    }
    EXPECT_GT(renderer->stats().bakes, 10u);
    EXPECT_LE(renderer->stats().rasterisations, before + 1);  // the one the frames between steps draw scaled
}

// A scene's pictures go once the next scene has drawn; coming back, each still picture is made exact
// in the first frame, not first drawn from a raster of its own size and then again.
TEST_P(RendererTest, AReturnToASceneRasterisesEachStillPictureOnce) {
    WriteSquare("Game/Backdrop", "#20a040", 400);
    WriteSquare("Game/Other", "#a02040", 64);
    auto scene = [this](const std::string& picture, float scale) {
        return [this, picture, scale](Scene&) {
            MakeCamera(Color::Black());
            MakeSprite("Picture", picture, {0, 0}).transform().SetLocalScale(scale);
        };
    };
    engine.world().RegisterScene("Town", scene("Game/Backdrop", 0.75f));
    engine.world().RegisterScene("Elsewhere", scene("Game/Other", 1.0f));
    engine.world().LoadScene("Town");
    Frame(5);
    engine.world().LoadScene("Elsewhere");
    Frame();
    for (int i = 1; i <= 5; ++i) {
        // Something moving, as in any scene of the game: drawn frames let the old scene's pictures go.
        engine.world().Find("Picture")->transform().SetLocalRotation(i * 10.0f);
        Frame();
    }
    EXPECT_LT(renderer->stats().exactCopyBytes, size_t{300} * 300 * 4) << "the copy the scene left behind is let go";
    auto made = [this] { return renderer->stats().rasterisations + renderer->stats().rastersFromDisk; };
    const uint64_t before = made();
    engine.world().LoadScene("Town");
    Frame(6);
    EXPECT_EQ(made(), before + 1);
    EXPECT_EQ(Rgb(360, 640), 0x20a040u);
}

TEST_P(RendererTest, CanvasDrawsOverWorldAndLaterSiblingsOnTop) {
    WriteSquare("Game/Red", "#ff0000");
    MakeCamera(Color::Black());
    MakeSprite("Block", "Game/Red", {0, 0});
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.gameObject(), "First", {0, 0}, {60, 60}, Color::Hex(0x00ff00));
    MakeImage(canvas.gameObject(), "Second", {20, 0}, {60, 60}, Color::Hex(0x0000ff));
    Frame(2);
    EXPECT_EQ(Rgb(360 - 25, 640), 0x00ff00u);  // only the first covers it
    EXPECT_EQ(Rgb(360 + 5, 640), 0x0000ffu);   // both: the second is on top
    EXPECT_EQ(Rgb(360 - 45, 640), 0xff0000u);  // the sprite around them
}

TEST_P(RendererTest, CanvasGroupAlphaAndMaskApplyToChildren) {
    Canvas& canvas = MakeCanvas();
    GameObject& group = canvas.gameObject().CreateChild("Group");
    EnsureRectTransform(group).Stretch();
    group.AddComponent<CanvasGroup>().alpha = 0.5f;
    MakeImage(group, "Faded", {-200, 0}, {100, 100}, Color::White());

    Image& viewport = MakeImage(canvas.gameObject(), "Viewport", {200, 0}, {100, 100}, Color::Hex(0x000000));
    viewport.gameObject().AddComponent<RectMask>();
    MakeImage(viewport.gameObject(), "Inside", {0, 0}, {300, 40}, Color::Hex(0x00ff00));
    Frame(3);
    EXPECT_PRED3(Near, Rgb(160, 640), 0x808080u, 2);  // white at half alpha over the black clear
    EXPECT_EQ(Rgb(560, 640), 0x00ff00u);               // inside the viewport
    EXPECT_EQ(Rgb(700, 640), 0x000000u);               // cut off past its right edge
    EXPECT_EQ(Rgb(420, 640), 0x000000u);               // and past its left edge
}

TEST_P(RendererTest, DrawingSteadySceneMakesNoNewCopiesOrTexts) {
    WriteSquare("Game/Red", "#ff0000");
    MakeCamera(Color::Black());
    for (int i = 0; i < 20; ++i) MakeSprite("B", "Game/Red", {-3.0f + i * 0.3f, 0}).color = Color(1, 1, 1, 0.9f);
    Frame(5);
    const Renderer::Stats before = renderer->stats();
    Frame(20);
    const Renderer::Stats after = renderer->stats();
    EXPECT_EQ(after.bakes, before.bakes);
    EXPECT_EQ(after.rasterisations, before.rasterisations);
    EXPECT_EQ(after.exactDraws - before.exactDraws, after.draws - before.draws);
}

INSTANTIATE_TEST_SUITE_P(Modes, RendererTest, ::testing::Bool(), ModeName);

}  // namespace
}  // namespace gf::test
