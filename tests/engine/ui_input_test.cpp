#include <SDL.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "render_fixture.h"

namespace gf::test {
namespace {

// Logs the pointer events an object receives.
class Probe : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    explicit Probe(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerDown(PointerEventData&) override { m_log->push_back(gameObject().Name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { m_log->push_back(gameObject().Name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { m_log->push_back(gameObject().Name() + ":click"); }

private:
    std::vector<std::string>* m_log;
};

class UiInputTest : public RenderFixture {
protected:
    Button& MakeButton(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size, int* clicks) {
        Image& img = MakeImage(parent, name, centre, size, Color::Hex(0x3060a0));
        Button& b = img.gameObject().AddComponent<Button>();
        b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    void Click(Vec2 at) {
        input->InjectPointerDown(at);
        input->InjectPointerUp(at);
        Frame();
    }
    // Presses at `from`, moves to `to` in `steps` frames, releases there.
    void Drag(Vec2 from, Vec2 to, int steps) {
        input->InjectPointerDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            input->InjectPointerMove(Vec2::Lerp(from, to, float(i) / steps));
            Frame();
        }
        input->InjectPointerUp(to);
        Frame();
    }
};

constexpr Vec2 kCentre{360, 640};

TEST_F(UiInputTest, PanelBlocksButtonsBehindItButNotAbove) {
    Canvas& canvas = MakeCanvas();
    int behind = 0, above = 0;
    MakeButton(canvas.gameObject(), "Behind", {0, 0}, {200, 100}, &behind);
    Image& panel = MakePanel(canvas.gameObject(), "Panel", Color(0, 0, 0, 0));  // clear, still blocking
    MakeButton(canvas.gameObject(), "Above", {0, 300}, {200, 100}, &above);

    Click(kCentre);
    EXPECT_EQ(behind, 0);
    EXPECT_FALSE(input->GetPointerDown());  // and the world did not get it either
    EXPECT_TRUE(input->PointerOverUi());
    Click({360, 340});
    EXPECT_EQ(above, 1);

    // Gone (inactive), the panel no longer blocks.
    panel.gameObject().SetActive(false);
    Click(kCentre);
    EXPECT_EQ(behind, 1);
    // A raycast target switched off does not block either.
    panel.gameObject().SetActive(true);
    panel.raycastTarget = false;
    Click(kCentre);
    EXPECT_EQ(behind, 2);
}

TEST_F(UiInputTest, InactiveOrDisabledThingsAreNeverHit) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton(canvas.gameObject(), "Button", {0, 0}, {200, 100}, &clicks);
    struct Case {
        const char* name;
        std::function<void(bool)> switchOff;  // false: off, true: back on
        bool clickReachesWorld;
    } cases[] = {
        {"object inactive", [&](bool on) { button.gameObject().SetActive(on); }, true},
        {"canvas inactive", [&](bool on) { canvas.gameObject().SetActive(on); }, true},
        {"image disabled", [&](bool on) { button.gameObject().GetComponent<Image>()->SetEnabled(on); }, true},
        {"button not interactable", [&](bool on) { button.interactable = on; }, false},
        {"button disabled", [&](bool on) { button.SetEnabled(on); }, false},
        {"group not interactable", [&](bool on) {
             CanvasGroup* g = canvas.gameObject().GetComponent<CanvasGroup>();
             if (!g) g = &canvas.gameObject().AddComponent<CanvasGroup>();
             g->interactable = on;
         }, false},
    };
    for (const Case& c : cases) {
        c.switchOff(false);
        Click(kCentre);
        EXPECT_EQ(clicks, 0) << c.name;
        EXPECT_EQ(input->GetPointerUp(), c.clickReachesWorld) << c.name;
        c.switchOff(true);
        Click(kCentre);
        EXPECT_EQ(clicks, 1) << c.name;
        clicks = 0;
    }
}

TEST_F(UiInputTest, HigherCanvasAndGroupsThatLetPressesThrough) {
    Canvas& low = MakeCanvas("Low", 0);
    int lowClicks = 0, highClicks = 0;
    MakeButton(low.gameObject(), "LowButton", {0, 0}, {200, 200}, &lowClicks);
    Canvas& high = MakeCanvas("High", 5);
    Button& top = MakeButton(high.gameObject(), "HighButton", {0, 0}, {100, 100}, &highClicks);
    // The higher canvas was made later here; make it come first in the scene to prove order does not matter.
    high.gameObject().SetSiblingIndex(0);
    Click(kCentre);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    top.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Click(kCentre);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 1);
}

TEST_F(UiInputTest, ClickNeedsPressAndReleaseOnTheSameHandler) {
    Canvas& canvas = MakeCanvas();
    std::vector<std::string> log;
    Image& a = MakeImage(canvas.gameObject(), "A", {-150, 0}, {200, 200});
    a.gameObject().AddComponent<Probe>(&log);
    Image& b = MakeImage(canvas.gameObject(), "B", {150, 0}, {200, 200});
    b.gameObject().AddComponent<Probe>(&log);
    // A label on A without handlers passes the events to A.
    MakeImage(a.gameObject(), "Label", {0, 0}, {50, 50});

    Click({210, 640});
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
    log.clear();
    input->InjectPointerDown({210, 640});
    input->InjectPointerUp({510, 640});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up"}));  // up goes to the pressed object, no click
    log.clear();
    // A down without an up (lost release) is closed before the next press.
    input->InjectPointerDown({210, 640});
    Frame();
    input->InjectPointerDown({510, 640});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up", "A:click", "B:down"}));
}

TEST_F(UiInputTest, WorldGetsPressesOutsideTheUi) {
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.gameObject(), "Bar", {0, 600}, {720, 80});
    input->InjectPointerDown({100, 900});
    Frame();
    EXPECT_TRUE(input->GetPointerDown());
    EXPECT_TRUE(input->GetPointer());
    EXPECT_FALSE(input->PointerOverUi());
    EXPECT_EQ(input->PointerDownPosition(), (Vec2{100, 900}));
    Frame();
    EXPECT_FALSE(input->GetPointerDown());  // only in the frame of the press
    EXPECT_TRUE(input->GetPointer());
    input->InjectPointerUp({120, 910});
    Frame();
    EXPECT_TRUE(input->GetPointerUp());
    EXPECT_FALSE(input->GetPointer());
    EXPECT_EQ(input->PointerPosition(), (Vec2{120, 910}));

    input->InjectPointerDown({100, 10});  // on the bar
    Frame();
    EXPECT_FALSE(input->GetPointerDown());
    EXPECT_TRUE(input->GetAnyPointerDown());
    EXPECT_TRUE(input->PointerOverUi());
}

TEST_F(UiInputTest, KeysAreReportedForOneFrameByName) {
    input->InjectKey("Escape");
    Frame();
    EXPECT_TRUE(input->GetKeyDown("Escape"));
    EXPECT_TRUE(input->GetKeyDown("escape"));
    EXPECT_TRUE(input->GetKeyUp("Escape"));
    EXPECT_FALSE(input->GetKey("Escape"));
    EXPECT_FALSE(input->GetKeyDown("Return"));
    Frame();
    EXPECT_FALSE(input->GetKeyDown("Escape"));

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;  // Android back
    input->HandleEvent(e);
    e.key.keysym.sym = SDLK_SPACE;
    input->HandleEvent(e);
    e.key.repeat = 1;  // held-key repeats are not new presses
    e.key.keysym.sym = SDLK_1;
    input->HandleEvent(e);
    Frame();
    EXPECT_TRUE(input->GetKeyDown("Escape"));
    EXPECT_TRUE(input->GetKeyDown("Space"));
    EXPECT_TRUE(input->GetKey("Space"));
    EXPECT_FALSE(input->GetKeyDown("1"));
    Frame();
    EXPECT_TRUE(input->GetKey("Space"));
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;  // keys held while the window loses focus are let go
    input->HandleEvent(e);
    Frame();
    EXPECT_FALSE(input->GetKey("Space"));
    EXPECT_TRUE(input->GetKeyUp("Space"));
}

TEST_F(UiInputTest, SdlMouseAndTouchEventsBecomeOnePointer) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas.gameObject(), "Button", {0, 0}, {200, 200}, &clicks);
    auto mouse = [&](Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        input->HandleEvent(e);
    };
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input->HandleEvent(e);
    };
    mouse(SDL_MOUSEBUTTONDOWN, 360, 640);
    mouse(SDL_MOUSEBUTTONUP, 360, 640);
    Frame();
    EXPECT_EQ(clicks, 1);
    mouse(SDL_MOUSEBUTTONDOWN, 360, 640, 0, SDL_BUTTON_RIGHT);  // secondary buttons do nothing
    mouse(SDL_MOUSEBUTTONUP, 360, 640, 0, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_EQ(clicks, 1);
    // A tap: finger events at normalised positions; SDL's mouse copy of it is ignored.
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, 360, 640, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 8, 0.1f, 0.9f);  // a second finger is ignored
    finger(SDL_FINGERUP, 8, 0.1f, 0.9f);
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    mouse(SDL_MOUSEBUTTONUP, 360, 640, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(clicks, 2);
    finger(SDL_FINGERDOWN, 9, 0.25f, 0.75f);
    Frame();
    EXPECT_TRUE(input->GetPointerDown());
    EXPECT_EQ(input->PointerPosition(), (Vec2{180, 960}));
}

// A vertical list of 20 buttons, 100 units each, in a 400-unit viewport.
class ScrollTest : public UiInputTest {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;

    void SetUp() override {
        UiInputTest::SetUp();
        Canvas& canvas = MakeCanvas();
        Image& view = MakeImage(canvas.gameObject(), "Scroll", {0, 0}, {400, 400}, Color::Hex(0x202020));
        view.gameObject().AddComponent<RectMask>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        GameObject& c = view.gameObject().CreateChild("Content");
        content = &EnsureRectTransform(c);
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 2000};
        c.AddComponent<VerticalLayoutGroup>().childControlWidth = true;
        for (int i = 0; i < 20; ++i) MakeButton(c, "Row" + std::to_string(i), {}, {400, 100}, &clicks);
        scroll->SetContent(content);
        Frame();
    }
};

TEST_F(ScrollTest, InertiaCarriesContentOnAfterReleaseAndStops) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    Drag({360, 780}, {360, 560}, 4);  // a quick upward flick of 220 pixels
    EXPECT_EQ(clicks, 0);             // dragging over a button does not click it
    const float released = content->anchoredPosition.y;
    EXPECT_GT(released, 150.0f);
    EXPECT_GT(scroll->velocity().y, 100.0f);
    Frame(10);
    const float gliding = content->anchoredPosition.y;
    EXPECT_GT(gliding, released + 20.0f);
    Frame(600);
    const float rest = content->anchoredPosition.y;
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
    Frame(5);
    EXPECT_EQ(content->anchoredPosition.y, rest);
    EXPECT_LT(rest, 1600.0f + 1e-3f);  // never left past the bottom edge
    EXPECT_GT(scroll->verticalNormalizedPosition(), 0.0f - 1e-4f);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollTest, DraggingCancelsTheClickEvenWhenReleasedOnTheSameRow) {
    scroll->SetVerticalNormalizedPosition(0.5f);  // mid-list, away from the edges: rows 640..740 on screen is row 12
    Frame();
    input->InjectPointerDown({360, 700});
    Frame();
    input->InjectPointerMove({360, 688});  // far enough to start a drag; the content moves from here on
    Frame();
    input->InjectPointerMove({360, 620});
    Frame();
    input->InjectPointerMove({360, 688});  // and back: the same row is under the finger again
    Frame();
    input->InjectPointerUp({360, 688});
    Frame();
    EXPECT_NEAR(content->anchoredPosition.y, 800.0f, 12.0f);  // back where it was, give or take the glide after release
    EXPECT_EQ(clicks, 0);
    // A small wobble below the drag threshold is still a tap.
    input->InjectPointerDown({360, 700});
    input->InjectPointerMove({363, 704});
    input->InjectPointerUp({363, 704});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, PulledPastTheEdgeSpringsBack) {
    Drag({360, 600}, {360, 900}, 6);  // pull the top of the list down by 300 pixels
    const float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, -20.0f);   // over the edge...
    EXPECT_GT(pulled, -300.0f);  // ...but less than the finger moved
    Frame(120);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(ScrollTest, TapOnARowClicksAndPositionCanBeSet) {
    Click({360, 460});  // first row
    EXPECT_EQ(clicks, 1);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition.y, 1600.0f, 1e-3f);
    input->InjectScroll({360, 640}, 2.0f);  // two notches up
    Frame();
    EXPECT_NEAR(content->anchoredPosition.y, 1600.0f - 2 * scroll->scrollSensitivity, 1e-3f);
    // Rows scrolled out of the viewport are cut off: a press there misses them.
    clicks = 0;
    Click({360, 300});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiInputTest, SliderFollowsPressAndDrag) {
    Canvas& canvas = MakeCanvas();
    Image& track = MakeImage(canvas.gameObject(), "Slider", {0, 0}, {400, 40}, Color::Hex(0x404040));
    Slider& slider = track.gameObject().AddComponent<Slider>();
    Image& fill = MakeImage(track.gameObject(), "Fill", {}, {0, 0}, Color::Hex(0x00ff00));
    fill.rectTransform().Stretch();
    slider.SetFillRect(&fill.rectTransform());
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider.minValue = 0;
    slider.maxValue = 10;

    Click({160 + 100, 640});  // a quarter along
    EXPECT_NEAR(slider.value(), 2.5f, 0.05f);
    Drag({260, 640}, {460, 650}, 5);
    EXPECT_NEAR(slider.value(), 7.5f, 0.05f);
    Frame();
    EXPECT_PRED3(Near, Rgb(400, 640), 0x00ff00u, 3);  // filled up to 3/4 (x 460)
    EXPECT_PRED3(Near, Rgb(500, 640), 0x404040u, 3);
    Drag({460, 640}, {900, 640}, 3);  // past the end stops at the maximum
    EXPECT_EQ(slider.value(), 10.0f);
    EXPECT_EQ(seen.back(), 10.0f);

    slider.wholeNumbers = true;
    seen.clear();
    Click({160 + 130, 640});  // 3.25 rounds to 3
    EXPECT_EQ(slider.value(), 3.0f);
    EXPECT_EQ(seen, (std::vector<float>{3.0f}));
    slider.interactable = false;
    Click({160 + 390, 640});
    EXPECT_EQ(slider.value(), 3.0f);
}

TEST_F(UiInputTest, TogglesFlipAndGroupsKeepOneOn) {
    Canvas& canvas = MakeCanvas();
    ToggleGroup& group = canvas.gameObject().AddComponent<ToggleGroup>();
    Toggle* toggles[3];
    Image* checks[3];
    for (int i = 0; i < 3; ++i) {
        Image& box = MakeImage(canvas.gameObject(), std::string("T").append(std::to_string(i)), {-200.0f + 200 * i, 0}, {100, 100});
        checks[i] = &MakeImage(box.gameObject(), "Check", {}, {60, 60}, Color::Hex(0xff0000));
        toggles[i] = &box.gameObject().AddComponent<Toggle>();
        toggles[i]->SetIsOnWithoutNotify(i == 0);
        toggles[i]->SetGraphic(checks[i]);
        toggles[i]->SetGroup(&group);
    }
    std::vector<bool> changes;
    toggles[1]->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Frame();
    Click({360, 640});  // the middle one
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(checks[0]->Enabled());
    EXPECT_TRUE(checks[1]->Enabled());
    Click({360, 640});  // clicking the one that is on keeps it on
    EXPECT_TRUE(toggles[1]->isOn());
    group.allowSwitchOff = true;
    Click({360, 640});
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace gf::test
