// Frame cost of the headless software renderer on a busy 720x1280 scene: 500 sprites (a full-screen
// background, a 10x10 board of cells and blocks, effect sparks) and 100 user-interface elements
// (images, a filled bar, a radial timer, labels). Run the Release build:
//     build/glintfall_bench --benchmark_filter=Render
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/software_blitter.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/asset_locator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace gf;

// Creates the missing parent folders first, because an output stream does not make them. The
// stream is a temporary, so the file is flushed and closed before the call returns and can be read
// straight away.
void Write(const std::filesystem::path& p, const std::string& s) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << s;
}

// Builds a 128x128 rounded square whose radial gradient runs from white to the given colour. The
// 112-wide square starts at 8, so its 4-wide outline stays inside the picture.
std::string Gem(const char* fill) {
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'>"
                       "<defs><radialGradient id='g' cx='40%' cy='35%' r='70%'><stop offset='0%' stop-color='#ffffff'/>"
                       "<stop offset='100%' stop-color='") + fill + "'/></radialGradient></defs>"
                       "<rect x='8' y='8' width='112' height='112' rx='24' fill='url(#g)' stroke='#202020' stroke-width='4'/></svg>";
}

// Pictures and fonts in a scratch assets folder, removed when the benchmark ends.
struct Assets {
    std::filesystem::path root;
    // The process id in the folder name keeps two benchmark runs at the same time from sharing
    // files. The root is switched only after the pictures and fonts are in place.
    Assets() {
        root = std::filesystem::temp_directory_path() / ("glintfall-bench-" + std::to_string(::getpid()));
        const char* colours[] = {"#d03030", "#30a040", "#3060d0", "#e0c020", "#a040c0"};
        // Files are numbered from 1, so colour 0 becomes Block1.svg; Build picks its block names
        // from the same 1 to 5 range.
        for (int i = 0; i < 5; ++i) Write(root / "Game" / ("Block" + std::to_string(i + 1) + ".svg"), Gem(colours[i]));
        Write(root / "Game/Cell.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><rect width='64' height='64' rx='8' fill='#ffffff' fill-opacity='0.8'/></svg>");
        Write(root / "Game/Spark.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'><circle cx='16' cy='16' r='14' fill='#fff6c0'/></svg>");
        Write(root / "Game/Background.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280'><defs><linearGradient id='b' x1='0%' y1='0%' x2='0%' y2='100%'>"
              "<stop offset='0%' stop-color='#2a3550'/><stop offset='100%' stop-color='#10141c'/></linearGradient></defs>"
              "<rect width='720' height='1280' fill='url(#b)'/></svg>");
        Write(root / "UI/Star.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><polygon points='32,2 40,24 63,24 44,38 51,61 32,47 13,61 20,38 1,24 24,24' fill='#ffd040'/></svg>");
        Write(root / "UI/Bar.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='40'><rect width='400' height='40' rx='20' fill='#40c060'/></svg>");
        Write(root / "UI/Button.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='80'><rect width='200' height='80' rx='16' fill='#c07020'/></svg>");
        std::filesystem::create_directories(root / "Fonts");
        std::error_code ec;
        // With the error code passed in, a machine without these fonts does not throw here and the
        // setup goes on.
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", root / "Fonts/DejaVuSans.ttf", ec);
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", root / "Fonts/DejaVuSans-Bold.ttf", ec);
        AssetLocator::SetRoot(root);
    }
    // The locator lets go of the folder before it is deleted. The error code keeps a failed
    // removal from throwing out of the destructor.
    ~Assets() {
        AssetLocator::SetRoot({});
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// Handles into the built world for the benchmarks to animate. The pointers own nothing and are
// valid only while the engine's world keeps the objects. The two counts also steer Build, which
// adds objects until they reach their targets.
struct Scene {
    std::vector<SpriteRenderer*> blocks;
    std::vector<SpriteRenderer*> sparks;
    std::vector<Text*> texts;
    Image* timer = nullptr;
    Image* bar = nullptr;
    size_t spriteCount = 0;
    size_t uiCount = 0;
};

// Adds one image under the parent and counts it. A null picture gives a plain translucent dark
// panel instead of a sprite. The rect transform is fetched after the image is added and used
// without a check, so adding the component has to leave one on the object.
Image& UiImage(GameObject& parent, Vec2 at, Vec2 size, const char* picture, Scene& s) {
    GameObject& go = parent.CreateChild("Image");
    Image& img = go.AddComponent<Image>();
    if (picture) img.SetSprite(picture);
    else img.color = Color(0.05f, 0.05f, 0.1f, 0.85f);
    RectTransform& rt = *go.GetComponent<RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    ++s.uiCount;
    return img;
}

// Adds one centred white label and counts it. Labels are appended to texts in creation order, and
// the animated benchmark finds the score by its index there, so the order of the calls in Build
// matters.
Text& UiText(GameObject& parent, Vec2 at, Vec2 size, const std::string& value, int fontSize, Scene& s) {
    GameObject& go = parent.CreateChild("Text");
    Text& t = go.AddComponent<Text>();
    t.SetText(value);
    t.fontSize = fontSize;
    t.color = Color::White();
    t.alignment = TextAnchor::MiddleCenter;
    RectTransform& rt = *go.GetComponent<RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    s.texts.push_back(&t);
    ++s.uiCount;
    return t;
}

// Fills the world with the same layout on every call: positions come from loop indices and fixed
// formulas, not from random numbers, so timings of separate runs compare like with like.
Scene Build(World& world) {
    Scene s;
    SortingLayers::Set({"Default", "Background", "Game", "Effects", "UI"});
    GameObject& camObject = world.CreateObject("Main Camera");
    camObject.SetTag("MainCamera");
    // The view reaches 6.4 units above and below its centre, so 12.8 units cover the 1280 pixels
    // of height.
    camObject.AddComponent<Camera>().orthographicSize = 6.4f;  // 100 pixels per unit

    // Every sprite goes through this helper, which keeps spriteCount exact for the spark loop
    // below.
    auto sprite = [&](const char* picture, Vec2 at, const char* layer, int order) -> SpriteRenderer& {
        GameObject& go = world.CreateObject("Sprite");
        go.transform().SetLocalPosition(at);
        SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
        r.SetSprite(picture);
        r.SetSortingLayerName(layer);
        r.sortingOrder = order;
        ++s.spriteCount;
        return r;
    };
    sprite("Game/Background", {0, 0}, "Background", 0);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Centres the ten columns on x = 0, from -2.97 to 2.97, and sets the rows half a unit
            // low: row 0 is at y = 2.47 and row 9 at -3.47.
            const Vec2 at{(x - 4.5f) * 0.66f, (4.5f - y) * 0.66f - 0.5f};
            SpriteRenderer& cell = sprite("Game/Cell", at, "Game", -2);
            cell.color = Color(0.55f, 0.45f, 0.35f);
            // One step in x shifts the picture number by 2 modulo 5 and one step in y by 3, so
            // direct neighbours always differ: (0,0) takes Block1, (1,0) Block3 and (0,1) Block4.
            // Orders run from 10 in the top row to 1 in the bottom one, all above the cells at -2.
            SpriteRenderer& block = sprite(("Game/Block" + std::to_string((x * 7 + y * 3) % 5 + 1)).c_str(), at, "Game", 10 - y);
            // Slightly under the 0.66 spacing, which leaves a gap of 0.02 units, or 2 pixels,
            // between blocks.
            block.drawSize = {0.64f, 0.64f};
            s.blocks.push_back(&block);
        }
    }
    // The background, 100 cells and 100 blocks make 201 sprites, so this adds 299 sparks. The
    // sines scatter them within 3.3 units sideways and 5.5 up and down.
    for (int i = 0; s.spriteCount < 500; ++i) {
        const Vec2 at{std::sin(i * 1.7f) * 3.3f, std::cos(i * 2.3f) * 5.5f};
        SpriteRenderer& spark = sprite("Game/Spark", at, "Effects", 0);
        spark.drawSize = {0.24f, 0.24f};
        spark.color = Color(1, 1, 1, 0.7f);
        s.sparks.push_back(&spark);
    }

    GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    // The same size as the rendered frame, so the element positions below can be read as pixels
    // from the centre.
    canvasObject.AddComponent<CanvasScaler>().referenceResolution = {720, 1280};
    // Top bar: panel, score bar with stars, limit and score labels.
    GameObject& top = canvasObject;
    UiImage(top, {0, 560}, {720, 160}, nullptr, s);
    s.bar = &UiImage(top, {0, 520}, {400, 40}, "UI/Bar", s);
    s.bar->type = Image::Type::Filled;
    s.bar->fillAmount = 0.6f;
    for (int i = 0; i < 3; ++i) UiImage(top, {-100.0f + 100 * i, 560}, {48, 48}, "UI/Star", s);
    UiText(top, {-280, 590}, {140, 40}, "Moves", 26, s);
    UiText(top, {-280, 545}, {140, 50}, "25", 40, s);
    UiText(top, {280, 590}, {140, 40}, "Score", 26, s);
    // This is the fourth label made, texts[3], which the animated benchmark rewrites. A label
    // added before it would shift that index.
    UiText(top, {280, 545}, {140, 50}, "12500", 36, s);
    s.timer = &UiImage(top, {300, 470}, {64, 64}, "UI/Star", s);
    s.timer->type = Image::Type::Filled;
    s.timer->fillMethod = Image::FillMethod::Radial360;
    s.timer->fillOrigin = 2;
    s.timer->fillAmount = 0.7f;
    // Goal icons with their counts.
    for (int i = 0; i < 20; ++i) {
        const Vec2 at{-300.0f + 32 * i, 450};
        UiImage(top, at, {30, 30}, ("Game/Block" + std::to_string(i % 5 + 1)).c_str(), s);
        UiText(top, at + Vec2{0, -26}, {40, 20}, std::to_string(10 + i), 16, s);
    }
    // Bottom booster buttons with labels and prices.
    for (int i = 0; s.uiCount < 100; ++i) {
        const Vec2 at{-270.0f + 180 * (i % 4), -560.0f + 90 * (i / 4)};
        UiImage(top, at, {160, 70}, "UI/Button", s);
        // Alternates Cyrillic and Latin names, so glyphs from both scripts are drawn.
        if (s.uiCount < 100) UiText(top, at + Vec2{0, 8}, {150, 30}, i % 2 ? "Бомба" : "Dynamite", 22, s);
        if (s.uiCount < 100) UiText(top, at + Vec2{0, -20}, {150, 24}, "<b>" + std::to_string(100 * (i + 1)) + "</b> coins", 16, s);
    }
    return s;
}

// Declaration order matters: the assets folder is made before the engine and, as members are
// destroyed in reverse, removed after it. The renderer pointer is borrowed from the engine, which
// holds the service.
struct Harness {
    Assets assets;
    Engine engine;
    Renderer* renderer;
    Scene scene;
    Harness() {
        renderer = &engine.AddService(std::make_unique<Renderer>(), gf::FrameOrder::Renderer);
        Renderer::Options options;
        options.headless = true;
        std::string error;
        // Throwing here still destroys the members already built, so the scratch folder is removed
        // even when the renderer cannot start.
        if (!renderer->Init(options, &error)) throw std::runtime_error(error);
        scene = Build(engine.world());
        // These frames run before the timed loop, so the cost of first drawing the pictures and
        // labels stays out of the results.
        for (int i = 0; i < 10; ++i) engine.Frame(int64_t{16'667});  // rasterise and settle
    }
};

// Everything still: what a board costs while the player thinks.
void BM_RenderStaticScene(benchmark::State& state) {
    // Set up outside the loop, so it is not timed. Every frame gets the same fixed time step,
    // whatever the real frame took.
    Harness h;
    for (auto _ : state) h.engine.Frame(int64_t{16'667});
    state.counters["sprites"] = static_cast<double>(h.scene.spriteCount);
    state.counters["ui"] = static_cast<double>(h.scene.uiCount);
    // The floor of 1 avoids dividing by zero when nothing was drawn, and starting from 100.0 keeps
    // the division in floating point.
    state.counters["exact%"] = 100.0 * h.renderer->stats().exactDraws / std::max<uint64_t>(1, h.renderer->stats().draws);
}
BENCHMARK(BM_RenderStaticScene)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A lively frame: a tenth of the blocks pulse in scale, the sparks drift and fade, the timer sweeps,
// the score label changes every few frames.
void BM_RenderAnimatedScene(benchmark::State& state) {
    Harness h;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Blocks are stored row by row, so a step of 10 picks the ten blocks of the leftmost
        // column. Adding i to the angle keeps them out of step, each between 0.85 and 1.15 of its
        // size.
        for (size_t i = 0; i < h.scene.blocks.size(); i += 10)
            h.scene.blocks[i]->transform().SetLocalScale(1.0f + 0.15f * std::sin(frame * 0.3f + i));
        for (size_t i = 0; i < h.scene.sparks.size(); ++i) {
            SpriteRenderer* s = h.scene.sparks[i];
            // Builds on the current position, so the drift adds up at 0.4 pixels a frame. The
            // alpha below swings between 0.1 and 0.9, with a different phase for each spark.
            s->transform().SetLocalPosition(s->transform().LocalPosition() + Vec2{0.0f, 0.004f});
            s->color.a = 0.5f + 0.4f * std::sin(frame * 0.1f + i);
        }
        h.scene.timer->fillAmount = 0.5f + 0.5f * std::sin(frame * 0.05f);
        // The first change comes at frame 6 and shows 12560. Each new value is a different string,
        // so the label cannot keep its previous text.
        if (frame % 6 == 0) h.scene.texts[3]->SetText(std::to_string(12500 + frame * 10));
        h.engine.Frame(int64_t{16'667});
    }
}
BENCHMARK(BM_RenderAnimatedScene)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A chain of boosters going off: six effects throwing hundreds of spinning sparks of 3 to 8 pixels
// (the size the picture cache once rasterised anew at every draw), two crossing beams sweeping, a
// shaking board. Regressions in particle drawing show here first.
void BM_RenderEffectBurst(benchmark::State& state) {
    // The effects and beams are added after the harness has run its settling frames, so their
    // first appearance falls inside the timed loop.
    Harness h;
    std::vector<ParticleSystem*> effects;
    for (int i = 0; i < 6; ++i) {
        GameObject& go = h.engine.world().CreateObject("Burst");
        go.transform().SetLocalPosition({-2.5f + i, 0.5f * (i % 3) - 1.0f});
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        ps.picture = i % 2 ? "UI/Star" : "Game/Spark";
        ps.SetSortingLayerName("Effects");
        // At 400 particles a second, even the shortest life of 0.4 seconds would keep 160 alive,
        // so this cap is what limits each effect. Six effects give at most 720 particles.
        ps.maxParticles = 120;
        ps.rateOverTime = 400.0f;
        ps.startLifetime = {0.4f, 0.9f};
        ps.startSpeed = {1.0f, 4.0f};
        ps.coneAngle = 360.0f;
        ps.startSize = {0.03f, 0.08f};
        ps.endSizeScale = 0.2f;
        ps.startRotation = {0.0f, 360.0f};
        ps.rotationSpeed = {-720.0f, 720.0f};
        ps.startColor = Color(1.0f, 0.9f, 0.5f, 1.0f);
        ps.endColor = Color(1.0f, 0.3f, 0.1f, 0.0f);
        // A fixed seed from 1 to 6 for each effect makes them differ from one another yet repeat
        // from run to run. It is set before Play starts the emission.
        ps.SetSeed(static_cast<uint64_t>(i + 1));
        ps.Play();
        effects.push_back(&ps);
    }
    std::vector<SpriteRenderer*> beams;
    for (int i = 0; i < 2; ++i) {
        GameObject& go = h.engine.world().CreateObject("Beam");
        SpriteRenderer& beam = go.AddComponent<SpriteRenderer>();
        beam.SetSprite("UI/Bar");
        beam.SetSortingLayerName("Effects");
        // Nearly as wide as the 7.2-unit view. Neither beam is given a position, so both turn
        // about the same point and cross there.
        beam.drawSize = {7.0f, 0.3f};
        beam.color = Color(1.0f, 1.0f, 0.8f, 0.8f);
        beams.push_back(&beam);
    }
    int frame = 0;
    // Taken after the harness has settled, so only rasterisations made during the timed frames
    // count towards the average.
    uint64_t rastersBefore = h.renderer->stats().rasterisations;
    for (auto _ : state) {
        ++frame;
        // Three degrees a frame makes a full turn in 120 frames, and the 90 degree offset keeps
        // the beams at right angles.
        for (size_t i = 0; i < beams.size(); ++i) beams[i]->transform().SetLocalRotation(frame * 3.0f + 90.0f * i);
        // Shakes every third block, 34 in all. The offsets accumulate, but a sum of evenly stepped
        // sines stays bounded, so a block remains within about 0.014 units of its place however
        // long the run is.
        for (size_t i = 0; i < h.scene.blocks.size(); i += 3)
            h.scene.blocks[i]->transform().SetLocalPosition(h.scene.blocks[i]->transform().LocalPosition() +
                                                            Vec2{0.01f * std::sin(frame * 1.7f + i), 0.0f});
        h.engine.Frame(int64_t{16'667});
    }
    size_t live = 0;
    for (ParticleSystem* ps : effects) live += ps->ParticleCount();
    state.counters["particles"] = static_cast<double>(live);
    // Shows whether the picture cache holds: redrawing every particle from its source would push
    // this towards the particle count. The floor of 1 covers a run without frames.
    state.counters["rasters/frame"] =
        static_cast<double>(h.renderer->stats().rasterisations - rastersBefore) / std::max(1, frame);
}
BENCHMARK(BM_RenderEffectBurst)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Premultiplying a full-screen raster as a scene's first frame does for its backdrop (arg 1: solid)
// and for a large picture with a soft edge and clear corners (arg 0).
void BM_PremultiplyFullScreen(benchmark::State& state) {
    const bool solid = state.range(0) != 0;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may exceed the width times four, so the row is found through a
        // byte pointer before it is read as pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const float dx = (x - 360.0f) / 360.0f, dy = (y - 640.0f) / 640.0f, r = std::sqrt(dx * dx + dy * dy);
            // The distance r is 1 on the ellipse touching the four edges, so the corners are
            // clear. Alpha falls from 255 to 0 between r = 0.9 and 1; at 0.95 it is about 127.
            const uint32_t a = solid ? 255u : r >= 1.0f ? 0u : r < 0.9f ? 255u : static_cast<uint32_t>(255 * (1.0f - r) * 10);
            // Colours are stored unscaled by alpha, as input for premultiplying. The masks wrap
            // the growing values to 8 bits so they cannot spill into the next channel.
            row[x] = (a << 24) | ((x * 7u) & 0xff) << 16 | ((y * 3u) & 0xff) << 8 | 0x40;
        }
    }
    // Declared outside the loop, so every pass is handed the same two vectors rather than fresh
    // ones.
    std::vector<uint32_t> out;
    std::vector<uint16_t> spans;
    for (auto _ : state) {
        // Keeps the result in use, and the clobber after it makes the written pixels count as
        // observed, so the compiler cannot drop the work.
        benchmark::DoNotOptimize(SoftwareBlitter::Premultiply(s, out, &spans));
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(s);
}
BENCHMARK(BM_PremultiplyFullScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
