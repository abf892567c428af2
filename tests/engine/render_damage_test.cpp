/*
 * Checks that redrawing just the changed parts of a frame gives the same pixels as redrawing all
 * of it, and that small changes cost little. Build lays out the scene and keeps pointers to its
 * objects, which are null before it runs; label stays null without fonts. The tests then change
 * objects and run frames: one compares pictures through ExpectSameAsWhole, the other compares the
 * renderer's counters before and after. Both run in each compositing mode.
 */
#include <functional>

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
    Image* hidden = nullptr;
    Image* panel = nullptr;

    void Build() {
        const ChangeScene scene = BuildChangeScene();
        sprite = scene.sprite;
        box = scene.box;
        spinner = scene.spinner;
        Canvas& canvas = *scene.canvas;
        GameObject& window = canvas.gameObject().CreateChild("Window");
        RectTransform& frame = window.AddComponent<RectTransform>();
        // Clips children to the 200x200 window. The 150x150 child fits at rest, but its first
        // scroll of 30 puts its right edge at 105, past the window's at 100.
        window.AddComponent<RectMask>();
        frame.sizeDelta = {200, 200};
        frame.anchoredPosition = {0, -300};
        masked = &MakeImage(window, "Masked", {0, 0}, {150, 150}, Color::Hex(0xe0c020));
        // A rounded opaque panel over something small: its corners show what is under them.
        WriteAsset("Game/Panel.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='260' height='200'>"
                                     "<rect width='260' height='200' rx='40' fill='#c08040'/></svg>");
        hidden = &MakeImage(canvas.gameObject(), "Hidden", {200, -420}, {60, 60}, Color::Hex(0x30e0e0));
        panel = &MakeImage(canvas.gameObject(), "Panel", {200, -420}, {260, 200});
        panel->SetSprite("Game/Panel");
        under = &MakeImage(canvas.gameObject(), "Under", {0, 0}, {160, 160}, Color::Hex(0xa02090));
        // Shares a 120x120 square with the image before it, from -40 to 80 on both axes, so
        // swapping their order changes pixels.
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

    static void Place(Image* image, Vec2 centre) { image->gameObject().GetComponent<RectTransform>()->anchoredPosition = centre; }

    // Runs a frame, then draws the same frame whole and compares the two pictures.
    void ExpectSameAsWhole(const char* what, int step) {
        Frame();
        std::vector<uint32_t> incremental, whole;
        ASSERT_TRUE(renderer->ReadPixels(incremental));
        renderer->Invalidate();
        // Called directly instead of through Frame, so the engine does not advance and both
        // pictures show the same scene. The next step then starts from a whole picture, which
        // keeps one step's error out of the next.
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
    // Nothing is put back between cases, so each starts from what the last one left: the hidden
    // image keeps its new size and the panel its new place. Their order is part of the test.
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
        {"moves under a rounded panel", [&](int i) { Place(hidden, {200.0f + 40.0f * (i - 2), -420.0f - 17.0f * i}); }},
        {"into the panel's corner", [&](int i) { Place(hidden, {200.0f + 105.0f, -420.0f + 75.0f + 3.0f * i}); }},
        {"sticks out from under the panel",
         [&](int i) {
             // In step 1 the image is centred on x 265 and reaches 365, while the panel ends at
             // 330: a strip 35 wide shows and the rest is covered.
             hidden->gameObject().GetComponent<RectTransform>()->sizeDelta = {200, 120};
             Place(hidden, {260.0f + 5.0f * i, -430.0f});
             hidden->color = Color(0.2f * i, 0.3f, 0.9f, 1.0f);
         }},
        {"panel slides", [&](int i) { Place(panel, {200.0f - 30.0f * i, -420.0f}); }},
        {"moves under a see-through panel",
         [&](int i) {
             // The panel changes once and settles before the image moves, so the steps compare the
             // movement alone.
             if (i == 1) {
                 panel->color = Color(1, 1, 1, 0.7f);
                 Frame(8);  // settled into exact copies, as the whole frame draws it (translucent: a few frames)
             }
             Place(hidden, {80.0f + 9.0f * i, -420.0f + 6.0f * i});
         }},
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
    // At least five, since frames from the settling run may have been unchanged too.
    EXPECT_GE(renderer->UnchangedFrames(), 5u);

    box->color = Color::Hex(0xffffff);
    Frame();
    const uint64_t drawn = renderer->stats().drawnPixels - before.drawnPixels;
    EXPECT_GT(drawn, 0u);
    // The box is 120x80, or 9600 pixels, well below the limit of 46080.
    EXPECT_LT(drawn, 720u * 1280u / 20) << "a small change redrew most of the screen";
    EXPECT_EQ(renderer->UnchangedFrames(), 0u);

    // Moving well inside the opaque panel shows nowhere.
    const uint64_t frames = renderer->stats().frames;
    for (int i = 0; i < 4; ++i) {
        // Over the four steps the image spans x 160 to 241, and the panel's rounded corners lie
        // left of 110 and right of 290, so no part of it shows.
        Place(hidden, {190.0f + 7.0f * i, -425.0f + 5.0f * i});
        hidden->color = Color(0.2f * i, 0.9f, 0.9f, 1.0f);
        Frame();
    }
    EXPECT_EQ(renderer->stats().frames, frames) << "what the panel hides was drawn";
}

INSTANTIATE_TEST_SUITE_P(Modes, DamageTest, ::testing::Bool(), ModeName);

}  // namespace
}  // namespace gf::test
