#include <functional>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "render_fixture.h"

namespace gf::test {
namespace {

// Frames drawn only where they changed must look exactly like frames drawn whole.
class DamageTest : public BothModes<> {
protected:
    GameObject* sprite = nullptr;
    Image* box = nullptr;
    Image* spinner = nullptr;
    Image* masked = nullptr;
    Image* top = nullptr;
    Image* under = nullptr;
    Text* label = nullptr;

    void Build() {
        WriteSquare("Game/Red", "#ff0000");
        WriteSquare("Game/Blue", "#2040ff", 64);
        GameObject& eye = engine.world().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        Camera& cam = eye.AddComponent<Camera>();
        cam.orthographicSize = 6.4f;
        cam.backgroundColor = Color::Hex(0x102030);
        sprite = &engine.world().CreateObject("Sprite");
        sprite->AddComponent<SpriteRenderer>().SetSprite("Game/Red");

        Canvas& canvas = MakeCanvas();
        box = &MakeImage(canvas.gameObject(), "Box", {-200, 300}, {120, 80}, Color::Hex(0x40c040));
        spinner = &MakeImage(canvas.gameObject(), "Spinner", {200, 300}, {90, 90});
        spinner->SetSprite("Game/Blue");
        GameObject& window = canvas.gameObject().CreateChild("Window");
        RectTransform& frame = window.AddComponent<RectTransform>();
        window.AddComponent<RectMask>();
        frame.sizeDelta = {200, 200};
        frame.anchoredPosition = {0, -300};
        masked = &MakeImage(window, "Masked", {0, 0}, {150, 150}, Color::Hex(0xe0c020));
        under = &MakeImage(canvas.gameObject(), "Under", {0, 0}, {160, 160}, Color::Hex(0xa02090));
        top = &MakeImage(canvas.gameObject(), "Top", {40, 40}, {160, 160}, Color::Hex(0x20a0a0));
        if (HasFonts()) {
            GameObject& l = canvas.gameObject().CreateChild("Label");
            RectTransform& area = l.AddComponent<RectTransform>();
            label = &l.AddComponent<Text>();
            label->SetText("Score 0");
            label->fontSize = 40;
            area.sizeDelta = {300, 60};
            area.anchoredPosition = {0, 500};
        }
    }

    // Runs a frame, then draws the same frame whole and compares the two pictures.
    void ExpectSameAsWhole(const char* what, int step) {
        Frame();
        std::vector<uint32_t> incremental, whole;
        ASSERT_TRUE(renderer->ReadPixels(incremental));
        renderer->Invalidate();
        renderer->OnRender();
        ASSERT_TRUE(renderer->ReadPixels(whole));
        size_t differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += incremental[i] != whole[i];
        EXPECT_EQ(differing, 0u) << what << ", step " << step;
    }
};

TEST_P(DamageTest, PartialRedrawsMatchWholeFrames) {
    Build();
    Frame(3);
    const struct {
        const char* what;
        std::function<void(int)> change;
    } cases[] = {
        {"sprite moves", [&](int i) { sprite->transform().SetPosition({0.3f * i, -0.2f * i}); }},
        {"colour changes", [&](int i) { box->color = Color(0.1f * i, 0.5f, 1.0f - 0.1f * i, 1.0f); }},
        {"picture rotates", [&](int i) { spinner->transform().SetLocalRotation(17.0f * i); }},
        {"masked child scrolls", [&](int i) { masked->gameObject().GetComponent<RectTransform>()->anchoredPosition = {30.0f * i, -25.0f * i}; }},
        {"draw order swaps", [&](int i) { (i % 2 ? under : top)->gameObject().SetAsLastSibling(); }},
        {"object hides and shows", [&](int i) { box->gameObject().SetActive(i % 2 == 0); }},
        {"text changes", [&](int i) { if (label) label->SetText("Score " + std::to_string(i * 137)); }},
        {"nothing changes", [&](int) {}},
    };
    for (const auto& c : cases)
        for (int i = 1; i <= 4; ++i) {
            c.change(i);
            ExpectSameAsWhole(c.what, i);
        }
}

TEST_P(DamageTest, StillFramesDrawNothingAndSmallChangesDrawLittle) {
    Build();
    Frame(10);  // settled: exact copies made
    const Renderer::Stats before = renderer->stats();
    Frame(5);
    EXPECT_EQ(renderer->stats().frames, before.frames) << "a still frame was drawn";
    EXPECT_EQ(renderer->stats().skippedFrames, before.skippedFrames + 5);
    EXPECT_GE(renderer->UnchangedFrames(), 5u);

    box->color = Color::Hex(0xffffff);
    Frame();
    const uint64_t drawn = renderer->stats().drawnPixels - before.drawnPixels;
    EXPECT_GT(drawn, 0u);
    EXPECT_LT(drawn, 720u * 1280u / 20) << "a small change redrew most of the screen";
    EXPECT_EQ(renderer->UnchangedFrames(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, DamageTest, ::testing::Bool(), ModeName);

}  // namespace
}  // namespace gf::test
