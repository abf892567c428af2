#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core_log.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/asset_locator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace gf::test {

// A running engine with the real headless renderer and input service, over a scratch assets folder
// that the test fills with pictures (and the DejaVu fonts, copied from the system).
class RenderFixture : public ::testing::Test {
protected:
    Engine engine;
    Renderer* renderer = nullptr;
    Input* input = nullptr;
    std::filesystem::path assets;
    std::vector<std::string> logs;

    void SetUp() override { Start(720, 1280); }
    // Whether headless frames are composed by the engine's own pixel loops (the default) or by SDL alone.
    virtual bool Compositing() const { return true; }
    // Last word on how the renderer starts (a window instead of an offscreen frame...).
    virtual void Configure(Renderer::Options&) {}

    void Start(int width, int height) {
        static int counter = 0;
        assets = std::filesystem::temp_directory_path() /
                 ("glintfall-render-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(assets / "Fonts");
        for (const char* name : {"DejaVuSans", "DejaVuSans-Bold"}) {
            const std::filesystem::path system = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / (std::string(name) + ".ttf");
            std::error_code ec;
            std::filesystem::copy_file(system, assets / "Fonts" / (std::string(name) + ".ttf"), ec);
        }
        AssetLocator::SetRoot(assets);
        SetCoreLogger([this](CoreLogLevel, const std::string& line) { logs.push_back(line); });
        renderer = &engine.AddService(std::make_unique<Renderer>(), gf::FrameOrder::Renderer);
        input = &engine.AddService(std::make_unique<Input>(), gf::FrameOrder::Input);
        Renderer::Options options;
        options.headless = true;
        options.logicalWidth = width;
        options.logicalHeight = height;
        options.softwareCompositing = Compositing();
        Configure(options);
        std::string error;
        ASSERT_TRUE(renderer->Init(options, &error)) << error;
    }

    void TearDown() override {
        SetCoreLogger({});
        AssetLocator::SetRoot({});
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }

    bool HasFonts() const { return std::filesystem::exists(assets / "Fonts" / "DejaVuSans.ttf"); }

    void WriteAsset(const std::string& relative, const std::string& content) {
        const std::filesystem::path p = assets / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }

    // A flat-coloured square SVG picture of the given size.
    void WriteSquare(const std::string& resource, const char* fill, int size = 100) {
        const std::string s = std::to_string(size);
        WriteAsset(resource + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='" + s + "' height='" + s + "'><rect width='" + s +
                                          "' height='" + s + "' fill='" + fill + "'/></svg>");
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(int64_t{16'667});
    }

    // 0xRRGGBB of a pixel of the last frame.
    uint32_t Rgb(int x, int y) { return renderer->ReadPixel(x, y) & 0xFFFFFF; }

    // A root canvas with a 720x1280 reference layout.
    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& go = engine.world().CreateObject(name);
        Canvas& canvas = go.AddComponent<Canvas>();
        canvas.sortOrder = sortOrder;
        CanvasScaler& scaler = go.AddComponent<CanvasScaler>();
        scaler.referenceResolution = {720, 1280};
        scaler.matchWidthOrHeight = 0.0f;
        return canvas;
    }

    // An image child positioned by its centre (canvas units from the parent's centre) and size.
    Image& MakeImage(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color color = Color::White()) {
        GameObject& go = parent.CreateChild(name);
        Image& image = go.AddComponent<Image>();
        image.color = color;
        RectTransform& rt = *go.GetComponent<RectTransform>();
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        return image;
    }

    // What the partial-drawing tests change: a camera over a red world sprite, and a canvas with a
    // green box and a blue picture to spin.
    struct ChangeScene {
        GameObject* sprite = nullptr;
        Canvas* canvas = nullptr;
        Image* box = nullptr;
        Image* spinner = nullptr;
    };
    ChangeScene BuildChangeScene() {
        WriteSquare("Game/Red", "#ff0000");
        WriteSquare("Game/Blue", "#2040ff", 64);
        GameObject& eye = engine.world().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        Camera& cam = eye.AddComponent<Camera>();
        cam.orthographicSize = 6.4f;
        cam.backgroundColor = Color::Hex(0x102030);
        ChangeScene scene;
        scene.sprite = &engine.world().CreateObject("Sprite");
        scene.sprite->AddComponent<SpriteRenderer>().SetSprite("Game/Red");
        scene.canvas = &MakeCanvas();
        scene.box = &MakeImage(scene.canvas->gameObject(), "Box", {-200, 300}, {120, 80}, Color::Hex(0x40c040));
        scene.spinner = &MakeImage(scene.canvas->gameObject(), "Spinner", {200, 300}, {90, 90});
        scene.spinner->SetSprite("Game/Blue");
        return scene;
    }

    // A full-canvas image (a popup's dark panel).
    Image& MakePanel(GameObject& parent, const std::string& name, Color color) {
        GameObject& go = parent.CreateChild(name);
        Image& image = go.AddComponent<Image>();
        image.color = color;
        go.GetComponent<RectTransform>()->Stretch();
        return image;
    }
};

// Runs a fixture's tests once with the engine composing headless frames and once with SDL alone.
template <class Base = RenderFixture>
class BothModes : public Base, public ::testing::WithParamInterface<bool> {
protected:
    bool Compositing() const override { return this->GetParam(); }
};

inline std::string ModeName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Composed" : "SdlOnly"; }

// Channels of 0xRRGGBB within a tolerance.
inline bool Near(uint32_t actual, uint32_t expected, int tolerance = 3) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((actual >> shift) & 0xff), e = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - e) > tolerance) return false;
    }
    return true;
}

}  // namespace gf::test
