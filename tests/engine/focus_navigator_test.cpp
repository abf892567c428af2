#include <map>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/focus_navigator.h"
#include "render_fixture.h"

namespace gf::test {
namespace {

class ArrowPlayer : public Component {
protected:
    void Update() override { FocusNavigator::HoldOff(); }
};

// A menu of buttons laid out as on a screen:      Top
//                                             Left    Right
//                                                Bottom
class FocusNavigatorTest : public RenderFixture {
protected:
    FocusNavigator* navigator = nullptr;
    std::map<std::string, int> clicks;
    std::map<std::string, GameObject*> buttons;

    void SetUp() override {
        RenderFixture::SetUp();
        navigator = &engine.AddService(std::make_unique<FocusNavigator>(), gf::FrameOrder::Focus);
        Canvas& canvas = MakeCanvas();
        for (const auto& [name, centre] : std::map<std::string, Vec2>{
                 {"Top", {0, 300}}, {"Left", {-200, 0}}, {"Right", {200, 0}}, {"Bottom", {0, -300}}}) {
            Image& image = MakeImage(canvas.gameObject(), name, centre, {160, 90});
            Button& button = image.gameObject().AddComponent<Button>();
            button.onClick.AddListener([this, name = name] { ++clicks[name]; });
            buttons[name] = &image.gameObject();
        }
        Frame();
    }
    void Key(const std::string& name) {
        input->InjectKey(name);
        Frame();
    }
    std::string FocusName() const {
        GameObject* f = navigator->Focused();
        return f ? f->Name() : "none";
    }
};

TEST_F(FocusNavigatorTest, ArrowsAndTabWalkTheButtonsAndEnterPressesTheFramedOne) {
    EXPECT_EQ(FocusName(), "none");
    // The first key only shows the frame, on the main button (all are the same size here).
    Key("Down");
    const std::string first = FocusName();
    EXPECT_NE(first, "none");
    struct Step {
        const char* key;
        const char* from;
        const char* to;
    };
    const Step steps[] = {
        {"Up", "Left", "Top"},      {"Down", "Top", "Bottom"},  // straight ahead beats nearer to the side
        {"Right", "Left", "Right"}, {"Left", "Right", "Left"},  {"Down", "Right", "Bottom"},
        {"Down", "Bottom", "Bottom"},  // nothing further down: it stays
        {"Tab", "Top", "Left"},     {"Tab", "Left", "Right"},  {"Tab", "Bottom", "Top"},   // reading order, round
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.key) + " from " + s.from);
        // Put the focus on `from` by walking there with Tab, which visits every button.
        for (int i = 0; i < 4 && FocusName() != s.from; ++i) Key("Tab");
        ASSERT_EQ(FocusName(), s.from);
        Key(s.key);
        EXPECT_EQ(FocusName(), s.to);
    }
    EXPECT_TRUE(clicks.empty());
    Key("Return");
    Frame();  // the press goes through the input queue like a click
    EXPECT_EQ(clicks[FocusName()], 1);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(navigator->Visible()) << "the frame stays for the next press";
}

// Two rows of two, the lower row drawn in a little: the button barely that way on the other row
// is not the one next to it; it is taken only when nothing lies within 45 degrees.
TEST_F(FocusNavigatorTest, ArrowsKeepToTheirRowBeforeReachingAcross) {
    for (auto& [name, button] : buttons) button->SetActive(false);
    Canvas& canvas = *engine.world().FindObjectOfType<Canvas>();
    for (const auto& [name, centre] : std::map<std::string, Vec2>{
             {"Map", {-135, 0}}, {"Forge", {135, 0}}, {"Sound", {-120, -112}}, {"Music", {120, -112}}}) {
        MakeImage(canvas.gameObject(), name, centre, {150, 80}).gameObject().AddComponent<Button>();
    }
    Frame();
    Key("Down");
    struct Step {
        const char* key;
        const char* from;
        const char* to;
    };
    const Step steps[] = {
        {"Right", "Map", "Forge"}, {"Left", "Forge", "Map"},   {"Down", "Map", "Sound"},
        {"Right", "Sound", "Music"}, {"Up", "Music", "Forge"}, {"Left", "Sound", "Map"},  // only across: still reached
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.key) + " from " + s.from);
        for (int i = 0; i < 4 && FocusName() != s.from; ++i) Key("Tab");
        ASSERT_EQ(FocusName(), s.from);
        Key(s.key);
        EXPECT_EQ(FocusName(), s.to);
    }
}

TEST_F(FocusNavigatorTest, FocusStaysInsideWhatCoversTheRestAndGoesWithThePointer) {
    Key("Tab");
    ASSERT_TRUE(navigator->Visible());
    // A popup: a panel over everything with one button of its own.
    Canvas& canvas = *engine.world().Find("Canvas")->GetComponent<Canvas>();
    MakePanel(canvas.gameObject(), "Panel", Color(0, 0, 0, 0.5f));
    Image& okImage = MakeImage(canvas.gameObject(), "Ok", {0, -100}, {200, 90});
    okImage.gameObject().AddComponent<Button>().onClick.AddListener([this] { ++clicks["Ok"]; });
    Frame();
    EXPECT_EQ(FocusName(), "Ok") << "what had the focus is covered: it moves to what can be pressed";
    for (const char* key : {"Up", "Left", "Tab", "Down"}) {
        Key(key);
        EXPECT_EQ(FocusName(), "Ok") << key;
    }
    Key("Space");
    Frame();
    EXPECT_EQ(clicks["Ok"], 1);
    EXPECT_EQ(clicks.size(), 1u);

    // A click with the pointer hides the frame; Enter then presses nothing.
    input->InjectPointerDown({10, 10});
    input->InjectPointerUp({10, 10});
    Frame();
    EXPECT_FALSE(navigator->Visible());
    Key("Return");
    Frame();
    EXPECT_EQ(clicks["Ok"], 1);
}

TEST_F(FocusNavigatorTest, AScreenPlayingWithTheArrowsHoldsTheFocusOff) {
    // As the board does in every update in which it reads the arrows itself.
    GameObject& board = engine.world().CreateObject("Board");
    board.AddComponent<ArrowPlayer>();
    Frame();
    for (int i = 0; i < 3; ++i) {
        Key("Right");
        EXPECT_FALSE(navigator->Visible());
    }
    board.SetActive(false);
    Key("Right");
    EXPECT_TRUE(navigator->Visible());
    buttons["Right"]->GetComponent<Button>()->interactable = false;
    for (int i = 0; i < 4; ++i) {
        Key("Tab");
        EXPECT_NE(FocusName(), "Right") << "a switched-off button is skipped";
    }
}

}  // namespace
}  // namespace gf::test
