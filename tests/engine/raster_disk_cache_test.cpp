/*
 * Tests that rasterised images are kept on disk and used again by a later start. The fixture draws
 * a small screen, initialises the same renderer anew to stand for a new run, and compares the
 * renderer's counters and the pixels of the frames. Restarting is also what gets queued cache
 * files written, so a test restarts before it touches or relies on them. The last test drives the
 * background writer alone.
 */
#include <filesystem>
#include <fstream>

#include "engine/render/background_file_writer.h"
#include "engine/ui/text.h"
#include "render_fixture.h"
#include "support/temp_dir.h"

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// The renderer with its raster cache in a scratch folder, started again as a later run would be.
class RasterDiskCacheTest : public RenderFixture {
protected:
    glintfall::testing::TempDir cache;

    // Must name the same folder as Restart, or the second start would find an empty cache.
    void Configure(Renderer::Options& options) override { options.rasterCacheDir = (cache / "rasters").string(); }

    // The ASSERT leaves only this helper, not the test that called it.
    void Restart() {
        Renderer::Options options;
        options.headless = true;
        options.rasterCacheDir = (cache / "rasters").string();
        std::string error;
        ASSERT_TRUE(renderer->Init(options, &error)) << error;  // the old caches go, writing what they queued
    }

    // A home screen in small: a full-screen gradient background, a large picture, an icon and a label.
    void BuildScreen() {
        WriteAsset("UI/Back.svg",
                   "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280' viewBox='0 0 720 1280'>"
                   "<defs><linearGradient id='g' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0%' stop-color='#203050'/>"
                   "<stop offset='100%' stop-color='#a05020'/></linearGradient></defs>"
                   "<rect width='720' height='1280' fill='url(#g)'/><circle cx='360' cy='900' r='200' fill='#e0a040'/></svg>");
        WriteAsset("UI/Badge.svg",
                   "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128' viewBox='0 0 128 128'>"
                   "<circle cx='64' cy='64' r='60' fill='#40c060' stroke='#fff' stroke-width='6'/></svg>");
        Canvas& canvas = MakeCanvas();
        MakePanel(canvas.gameObject(), "Background", Color::White()).SetSprite("UI/Back");
        MakeImage(canvas.gameObject(), "Badge", {0, 200}, {300, 300}).SetSprite("UI/Badge");
        // Same SVG as the badge but drawn at 92 instead of 300 units, so it needs a raster of its
        // own. With the background that makes the three rasters counted below.
        MakeImage(canvas.gameObject(), "Icon", {-250, 500}, {92, 92}).SetSprite("UI/Badge");
        GameObject& label = canvas.gameObject().CreateChild("Label");
        Text& text = label.AddComponent<Text>();
        text.SetText("Play");
        text.color = Color::White();
        label.GetComponent<RectTransform>()->sizeDelta = {400, 100};
    }

    std::vector<uint32_t> Pixels() {
        std::vector<uint32_t> px;
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(renderer->ReadPixels(px));
        return px;
    }
};

TEST_F(RasterDiskCacheTest, ALaterStartDrawsItsFirstFrameFromDisk) {
    BuildScreen();
    Frame();
    const std::vector<uint32_t> first = Pixels();
    EXPECT_GE(renderer->stats().rasterisations, 3u);  // the background, the badge, the icon
    Restart();
    Frame();
    // No image is rasterised now: the three come from disk, and the frame must match the first one
    // pixel for pixel.
    EXPECT_EQ(renderer->stats().rasterisations, 0u);
    EXPECT_EQ(renderer->stats().rastersFromDisk, 3u);
    EXPECT_EQ(Pixels(), first);
}

TEST_F(RasterDiskCacheTest, DamagedEntriesAreRasterisedAgain) {
    BuildScreen();
    Frame();
    const std::vector<uint32_t> first = Pixels();
    Restart();  // everything written
    struct Damage {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*apply)(const fs::path&);
    } damages[] = {
        {"cut off", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"one byte too many", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::app) << 'x'; }},
        {"another file's header", [](const fs::path& f) {
             // Opening for both reading and writing keeps the content, so just the first four
             // bytes change. The length stays right, and the header is the one thing that gives
             // the damage away.
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(0);
             io.write("XXXX", 4);
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Hits each file in the cache, so that no raster may come from disk in the next frame.
        for (const auto& f : fs::directory_iterator(cache / "rasters")) d.apply(f.path());
        Restart();
        Frame();
        EXPECT_EQ(renderer->stats().rastersFromDisk, 0u);
        EXPECT_EQ(renderer->stats().rasterisations, 3u);
        EXPECT_EQ(Pixels(), first);
        // Writes out the replacements, which also gives the next kind of damage intact files to
        // start from.
        Restart();  // the entries made again are whole
        Frame();
        EXPECT_EQ(renderer->stats().rasterisations, 0u);
    }
}

TEST(BackgroundFileWriter, WritesEverythingQueuedWhole) {
    glintfall::testing::TempDir dir;
    {
        BackgroundFileWriter writer;
        auto name = [](int i) { return std::string(1, 'f').append(std::to_string(i)); };
        // Length and letter differ per file, so cut or mixed-up content shows: file 3 holds 10003
        // times 'd'.
        for (int i = 0; i < 20; ++i) writer.Write((dir / name(i)).string(), std::string(10000 + i, char('a' + i)));
        // Returns once the queue is written, which makes it valid to read the files while the
        // writer still exists.
        writer.Drain();
        for (int i = 0; i < 20; ++i) EXPECT_EQ(dir.Read(name(i)), std::string(10000 + i, char('a' + i)));
        // Queued just before the writer goes: still written.
        writer.Write((dir / "last").string(), "kept");
        // The folder does not exist, so this write must fail quietly, without creating the folder
        // or harming the one queued before it.
        writer.Write((dir / "missing-folder" / "x").string(), "cannot be written");
    }
    EXPECT_EQ(dir.Read("last"), "kept");
    // A failed write leaves nothing half-made behind.
    EXPECT_FALSE(fs::exists(dir / "missing-folder"));
    // A leftover .tmp file would mean that a write was begun and not finished.
    for (const auto& f : fs::directory_iterator(dir.path())) EXPECT_NE(f.path().extension(), ".tmp") << f.path();
}

}  // namespace
}  // namespace gf::test
