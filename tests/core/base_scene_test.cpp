/*
 * Tests how BaseScene opens, stacks and closes popups, each with a panel behind it that darkens
 * the screen and catches touches. The fixture registers small popup templates that write their
 * hooks into a shared event list, and puts a full-screen button behind everything to show whether
 * a touch gets through. Opening takes at least a frame, because the template loads later; closing
 * takes the entry off the stack at once, while the panel, and an animated popup, stay on screen a
 * little longer. Most checks therefore come in two parts, one right after the call and one after
 * the frames have run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base_scene.h"
#include "core/popup.h"
#include "core/template_references.h"
#include "core/ui_factory.h"
#include "engine/anim/anim_clips.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/util/log.h"
#include "support/ui_env.h"

namespace glintfall {
namespace {

// A popup that says when its hooks ran.
class ProbePopup : public Popup {
public:
    // Stays null in the "Forgetful" template, which is why Start checks it first.
    std::vector<std::string>* events = nullptr;
    gf::Button* button = nullptr;

    // Lists the reference under the name that UnsetReferences reports as "ProbePopup.button" when
    // it is null.
    void ListReferences(References& refs) const override { refs("button", button); }

protected:
    // Notes "start" before calling the base class, so anything the base fires from its own Start
    // lands after it in the list.
    void Start() override {
        if (events) events->push_back("start");
        Popup::Start();
    }
};

class BaseSceneTest : public ::testing::Test {
protected:
    std::vector<std::string> events;
    // Declared before env, so it is built first and destroyed last, and log lines from setting up
    // and tearing down the environment are captured too.
    gf::LogCapture log;
    testing::UiEnv env;
    BaseScene* scene = nullptr;
    gf::GameObject* canvas = nullptr;
    int behindClicks = 0;

    void SetUp() override {
        canvas = &ui::CreateCanvas();
        scene = &env.world().CreateObject("Scene").AddComponent<BaseScene>();
        // A big button behind everything, to see whether touches get through.
        gf::GameObject& behind = canvas->CreateChild("Behind");
        ui::Stretch(behind);
        behind.AddComponent<gf::Image>();
        // Added to the canvas before any popup, so later panels and popups become later siblings
        // and lie over it.
        behind.AddComponent<gf::Button>().onClick.AddListener([this] { ++behindClicks; });
        Register("Popups/Plain", false);
        Register("Popups/Animated", true);
        // A template that forgets to set its popup's button.
        env.prefabs().Register("Popups/Forgetful", gf::Prefab{"Forgetful", [](gf::GameObject& root) {
                                                                  ui::Place(root, {0, 200}, {300, 200});
                                                                  root.AddComponent<ProbePopup>();
                                                                  root.CreateChild("Button").AddComponent<gf::Button>();
                                                              }});
        env.Frame();
    }

    // The path must begin with the seven characters "Popups/", which substr(7) cuts off:
    // "Popups/Plain" gives an object named "Plain". The builder runs at each instantiation and
    // writes to this fixture's event list.
    void Register(const std::string& path, bool animated) {
        env.prefabs().Register(path, gf::Prefab{path.substr(7), [this, animated](gf::GameObject& root) {
                                                    ui::Place(root, {0, 200}, {300, 200});
                                                    root.AddComponent<gf::Image>();
                                                    if (animated) {
                                                        auto& a = root.AddComponent<gf::Animator>();
                                                        // Only the animated kind gets an Animator. With one,
                                                        // a closing popup stays for its "Close" state;
                                                        // without one, it goes at the end of the frame.
                                                        a.AddState("Close", gf::AnimClips::Close(), false, true);
                                                    }
                                                    ProbePopup& popup = root.AddComponent<ProbePopup>();
                                                    popup.events = &events;
                                                    popup.onOpen.AddListener([this] { events.push_back("onOpen"); });
                                                    gf::GameObject& b = root.CreateChild("Button");
                                                    ui::Place(b, {0, 0}, {100, 60});
                                                    b.AddComponent<gf::Image>();
                                                    popup.button = &b.AddComponent<gf::Button>();
                                                }});
    }

    // The callback comes on a later frame, so this steps up to five frames until it has run.
    // Returns null if the popup never opened, and adds "onOpened" to the events when it did.
    ProbePopup* Open(const std::string& path, bool darken = true) {
        ProbePopup* opened = nullptr;
        scene->OpenPopup<ProbePopup>(
            path,
            [&](ProbePopup& p) {
                events.push_back("onOpened");
                opened = &p;
            },
            darken);
        for (int i = 0; i < 5 && !opened; ++i) env.Frame();
        return opened;
    }
    // Index 0 is the bottom of the stack. An index past the end throws, which fails the test
    // instead of reading a stale entry.
    gf::Image& PanelImage(size_t index) { return *scene->CurrentPopups().at(index).panel->GetComponent<gf::Image>(); }
    // Counts the objects on the canvas, not the stack entries, so a panel that is still fading out
    // after its popup closed is included.
    size_t PanelsOnCanvas() const {
        size_t n = 0;
        for (size_t i = 0; i < canvas->ChildCount(); ++i)
            if (canvas->Child(i).Name() == "Panel") ++n;
        return n;
    }
    gf::Vec2 BehindPoint() const { return {360, 1200}; }  // below where the popups sit
};

TEST_F(BaseSceneTest, OpeningPlacesAPanelThenThePopupOnTopAndStacksThem) {
    ProbePopup* popup = Open("Popups/Plain");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(scene->OpenPopupCount(), 1u);
    ASSERT_EQ(scene->CurrentPopups().size(), 1u);
    gf::GameObject& panel = *scene->CurrentPopups()[0].panel;
    EXPECT_EQ(panel.Name(), "Panel");
    EXPECT_EQ(panel.Parent(), canvas);
    EXPECT_EQ(popup->gameObject().Parent(), canvas);
    // The panel sits directly below its own popup, and the popup is the last child. That order
    // makes the panel cover everything older but not the popup it belongs to.
    EXPECT_EQ(popup->gameObject().SiblingIndex(), panel.SiblingIndex() + 1);
    EXPECT_EQ(static_cast<size_t>(popup->gameObject().SiblingIndex()), canvas->ChildCount() - 1);
    EXPECT_EQ(popup->parentScene.Get(), scene);
    const gf::RectTransform& rect = *panel.GetComponent<gf::RectTransform>();
    // Anchors from (0, 0) to (1, 1) tie the panel to the whole canvas, so it covers the screen at
    // any size.
    EXPECT_EQ(rect.anchorMin, gf::Vec2(0, 0));
    EXPECT_EQ(rect.anchorMax, gf::Vec2(1, 1));
    EXPECT_EQ(rect.pivot, gf::Vec2(0.5f, 0.5f));
    EXPECT_EQ(PanelImage(0).color.r, 0.0f);
    env.Frame();
    // The opener's callback comes before the popup's Start, so an opener can set the popup up
    // before it starts.
    EXPECT_EQ(events, (std::vector<std::string>{"onOpened", "start", "onOpen"}));
}

TEST_F(BaseSceneTest, TheTemplateLoadsOnALaterFrame) {
    bool opened = false;
    scene->OpenPopup<ProbePopup>("Popups/Plain", [&](ProbePopup&) { opened = true; });
    EXPECT_FALSE(opened);
    // The panel must not come before its popup either; otherwise the screen would be blocked while
    // the template loads.
    EXPECT_EQ(PanelsOnCanvas(), 0u);
    env.Frame();
    EXPECT_TRUE(opened);
}

TEST_F(BaseSceneTest, ThePanelDarkensOverAFifthOfASecondStoppingJustBelowItsTarget) {
    Open("Popups/Plain");
    gf::Image& image = PanelImage(0);
    // Each frame writes 0.859375 * t for the t reached so far; t grows by a frame's share of 0.2 s.
    std::vector<float> alphas{image.color.a};
    // 24 frames of 10 ms make 0.24 s, a little more than the fade needs, so the end of the list
    // shows the resting value.
    for (int i = 0; i < 24; ++i) {
        env.Frame(0.01);
        alphas.push_back(image.color.a);
    }
    EXPECT_FLOAT_EQ(alphas[0], 0.0f);
    // One 10 ms frame is 0.05 of 0.2 s, so alpha is about 0.043; after ten frames t is 0.5 and
    // alpha about 0.43.
    EXPECT_NEAR(alphas[1], 0.859375f * 0.05f, 1e-4);
    EXPECT_NEAR(alphas[10], 0.859375f * 0.5f, 1e-4);
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_GE(alphas[i], alphas[i - 1]);
    EXPECT_LT(alphas.back(), 0.859375f);
    // The last value is written with t still below 1. At t = 0.95 that is about 0.816, between the
    // lower bound of 0.808 and the full 0.859.
    EXPECT_GT(alphas.back(), 0.859375f * 0.94f);
    EXPECT_EQ(alphas[21], alphas[24]);  // finished after 0.2 s
}

TEST_F(BaseSceneTest, APanelBlocksTouchesBehindWhetherOrNotItDarkens) {
    env.Tap(BehindPoint());
    // Proves first that the button can be reached at this point; without that, a blocked tap later
    // would show nothing.
    ASSERT_EQ(behindClicks, 1);
    for (bool darken : {false, true}) {
        SCOPED_TRACE(darken ? "darkened" : "clear");
        Open("Popups/Plain", darken);
        // Lets the fade finish, so a clear panel is tested at its final alpha of 0: it must block
        // touches even when it cannot be seen.
        env.Run(0.3);
        if (!darken) {
            EXPECT_EQ(PanelImage(0).color.a, 0.0f);
        }
        env.Tap(BehindPoint());
        EXPECT_EQ(behindClicks, 1);
        scene->CloseCurrentPopup();
        env.Run(0.3);
        env.Tap(BehindPoint());
        EXPECT_EQ(behindClicks, 2);
        // Puts the count back to what it was before the loop, so the second pass can expect the
        // same numbers.
        behindClicks = 1;
    }
}

TEST_F(BaseSceneTest, PopupsStackAndCloseInReverseOrder) {
    ProbePopup* a = Open("Popups/Plain");
    ProbePopup* b = nullptr;
    // Opens the second popup from a click inside the first, so the stack grows while an input
    // event is being handled.
    a->button->onClick.AddListener(
        [&] { scene->OpenPopup<ProbePopup>("Popups/Plain", [&](ProbePopup& p) { b = &p; }); });
    env.Run(0.3);
    env.Tap(a->button->gameObject());
    env.Run(0.3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(scene->OpenPopupCount(), 2u);
    EXPECT_EQ(PanelsOnCanvas(), 2u);
    EXPECT_EQ(PanelsOnCanvas(), 2u);
    EXPECT_EQ(scene->TopPopup(), &b->gameObject());

    // A's button is covered by B's panel now.
    int aClicks = 0;
    // Drops the listener that opens another popup, so the taps that follow are only counted.
    a->button->onClick.RemoveAllListeners();
    a->button->onClick.AddListener([&] { ++aClicks; });
    b->gameObject().SetActive(false);  // out of the way, so only B's panel covers A
    env.Tap(a->button->gameObject());
    EXPECT_EQ(aClicks, 0);
    b->gameObject().SetActive(true);

    // Kept to compare exactly: closing B may not fade or restart the panel that belongs to A.
    const float aDarkness = PanelImage(0).color.a;
    b->Close();
    // The entry is gone as soon as Close returns, while B's panel needs the following 0.3 s to
    // fade and disappear.
    EXPECT_EQ(scene->OpenPopupCount(), 1u);
    env.Run(0.3);
    EXPECT_EQ(PanelsOnCanvas(), 1u);
    EXPECT_EQ(PanelImage(0).color.a, aDarkness);
    env.Tap(a->button->gameObject());
    EXPECT_EQ(aClicks, 1);

    a->Close();
    EXPECT_TRUE(scene->CurrentPopups().empty());
    env.Run(0.3);
    EXPECT_EQ(PanelsOnCanvas(), 0u);
}

TEST_F(BaseSceneTest, ClosingFadesThePanelOutOverAFifthOfASecondThenRemovesIt) {
    ProbePopup* popup = Open("Popups/Plain");
    env.Run(0.3);
    // The entry leaves the stack on Close, so the panel must be fetched now. The weak reference
    // turns false once the object is destroyed.
    gf::WeakRef<gf::GameObject> panel = scene->CurrentPopups()[0].panel;
    gf::Image* image = panel->GetComponent<gf::Image>();
    const float start = image->color.a;
    popup->Close();
    EXPECT_EQ(image->color.a, start);
    env.Frame(0.1);
    // 0.1 s of 0.2 s leaves half of the starting alpha; another 0.05 s leaves a quarter. The fade
    // starts from the alpha the panel had, not from a fixed value.
    EXPECT_NEAR(image->color.a, start * 0.5f, 1e-4);
    env.Frame(0.05);
    EXPECT_NEAR(image->color.a, start * 0.25f, 1e-4);
    EXPECT_TRUE(panel);
    // The first of these frames reaches 0.2 s; the second leaves time for the panel to be removed.
    env.Frame(0.05);
    env.Frame(0.05);
    EXPECT_FALSE(panel);
}

TEST_F(BaseSceneTest, AnAnimatedPopupStaysHalfASecondButLeavesTheStackAtOnce) {
    ProbePopup* popup = Open("Popups/Animated");
    env.Run(0.3);
    gf::WeakRef<gf::GameObject> object(popup->gameObject());
    popup->Close();
    EXPECT_EQ(scene->OpenPopupCount(), 0u);
    EXPECT_EQ(popup->animator->CurrentState(), "Close");
    // 0.45 s is still inside the half second the popup stays, and 0.06 s more makes 0.51 s, just
    // past it.
    env.Run(0.45, 0.01);
    EXPECT_TRUE(object);
    env.Run(0.06, 0.01);
    EXPECT_FALSE(object);
}

TEST_F(BaseSceneTest, APopupWithoutAnimatorGoesAtTheEndOfTheFrame) {
    ProbePopup* popup = Open("Popups/Plain");
    gf::WeakRef<gf::GameObject> object(popup->gameObject());
    int closes = 0;
    popup->onClose.AddListener([&] { ++closes; });
    popup->Close();
    // onClose is raised during Close itself, before the object goes at the end of the frame.
    EXPECT_EQ(closes, 1);
    env.Frame();
    EXPECT_FALSE(object);
}

TEST_F(BaseSceneTest, APopupClosesOnlyOnce) {
    ProbePopup* lower = Open("Popups/Animated");
    ProbePopup* upper = Open("Popups/Animated");
    int closes = 0;
    upper->onClose.AddListener([&] { ++closes; });
    upper->Close();
    upper->Close();  // a second button of the same popup, during its close animation
    EXPECT_EQ(closes, 1);
    // A second Close that took effect would remove the entry below as well, and the lower popup
    // would be left on screen without one.
    EXPECT_EQ(scene->OpenPopupCount(), 1u);
    EXPECT_EQ(scene->TopPopup(), &lower->gameObject());
    env.Run(0.3);
    EXPECT_EQ(PanelsOnCanvas(), 1u);
}

TEST_F(BaseSceneTest, AMissingTemplateLeavesNothingThatBlocksTheScreen) {
    bool called = false;
    scene->OpenPopup<ProbePopup>("Popups/NoSuchPopup", [&](ProbePopup&) { called = true; });
    env.Frames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(scene->CurrentPopups().empty());
    EXPECT_EQ(PanelsOnCanvas(), 0u);
    bool logged = false;
    // The message has to start the line, hence the comparison with position 0.
    for (const std::string& line : log.Messages(gf::LogLevel::Error))
        if (line.find("Popup \"Popups/NoSuchPopup\" cannot be opened") == 0) logged = true;
    EXPECT_TRUE(logged);
    // A panel made before the load failed could be invisible and still swallow touches; this tap
    // reaching the button rules that out.
    env.Tap(BehindPoint());
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(BaseSceneTest, CloseCurrentPopupClosesTheTopOneAndAnEmptyStackIsLeftAlone) {
    // Both calls must do nothing on an empty stack.
    scene->CloseCurrentPopup();
    scene->ClosePopup();
    EXPECT_TRUE(scene->CurrentPopups().empty());
    ProbePopup* lower = Open("Popups/Plain");
    ProbePopup* upper = Open("Popups/Plain");
    int upperCloses = 0;
    upper->onClose.AddListener([&] { ++upperCloses; });
    scene->CloseCurrentPopup();
    EXPECT_EQ(upperCloses, 1);
    EXPECT_EQ(scene->TopPopup(), &lower->gameObject());
}

TEST_F(BaseSceneTest, APopupPlacedDirectlyOnlyDestroysItselfOnClose) {
    Open("Popups/Plain");
    gf::GameObject& loose = canvas->CreateChild("Loose");
    // This popup was never opened through the scene, so it has no stack entry. Its Close must not
    // remove that of the popup opened before it.
    Popup& popup = loose.AddComponent<Popup>();
    gf::WeakRef<gf::GameObject> looseRef(loose);
    popup.Close();
    env.Frame();
    EXPECT_FALSE(looseRef);
    EXPECT_EQ(scene->OpenPopupCount(), 1u);
    EXPECT_EQ(PanelsOnCanvas(), 1u);
}

TEST_F(BaseSceneTest, APopupDestroyedByOtherMeansTakesItsEntryAndPanelAlong) {
    ProbePopup* bottom = Open("Popups/Plain");
    ProbePopup* middle = Open("Popups/Plain");
    ProbePopup* top = Open("Popups/Plain");
    env.Run(0.3);
    // Taken while index 1 still means the middle popup; after the destruction it means the top
    // one.
    gf::WeakRef<gf::GameObject> middlePanel = scene->CurrentPopups()[1].panel;
    // Goes around Popup::Close, so the scene has to notice by itself that the popup is gone and
    // clear away the entry and the panel.
    gf::Destroy(middle->gameObject());
    env.Run(0.3);

    ASSERT_EQ(scene->OpenPopupCount(), 2u);
    EXPECT_EQ(scene->CurrentPopups()[0].popup.Get(), &bottom->gameObject());
    EXPECT_EQ(scene->CurrentPopups()[1].popup.Get(), &top->gameObject());
    EXPECT_FALSE(middlePanel);
    EXPECT_EQ(PanelsOnCanvas(), 2u);
    EXPECT_GT(PanelImage(0).color.a, 0.7f);  // the others keep their darkness
    EXPECT_GT(PanelImage(1).color.a, 0.7f);
    env.Tap(BehindPoint());
    EXPECT_EQ(behindClicks, 0);

    // Closing the bottom one while the top is open takes the bottom's entry, not the top's.
    bottom->Close();
    // Entries must be matched to the popup being closed. Simply removing the last one would drop
    // the top's entry here.
    ASSERT_EQ(scene->OpenPopupCount(), 1u);
    EXPECT_EQ(scene->TopPopup(), &top->gameObject());
    env.Run(0.3);
    EXPECT_EQ(PanelsOnCanvas(), 1u);
    env.Tap(BehindPoint());
    EXPECT_EQ(behindClicks, 0);

    top->Close();
    env.Run(0.3);
    EXPECT_EQ(PanelsOnCanvas(), 0u);
    env.Tap(BehindPoint());
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(BaseSceneTest, AReferenceTheTemplateLeavesUnsetIsNamedWithItsPopup) {
    // Built without the scene, so the check of the template is tested apart from opening it. Both
    // copies stay on the canvas but never enter the stack.
    gf::GameObject& built = gf::Instantiate(*env.prefabs().Find("Popups/Forgetful"), canvas);
    EXPECT_EQ(UnsetReferences(built), (std::vector<std::string>{"ProbePopup.button"}));
    gf::GameObject& complete = gf::Instantiate(*env.prefabs().Find("Popups/Plain"), canvas);
    EXPECT_TRUE(UnsetReferences(complete).empty());

    ASSERT_NE(Open("Popups/Forgetful"), nullptr);  // it still opens, and says what is missing
    EXPECT_TRUE(log.Contains("Popup \"Popups/Forgetful\": its template leaves ProbePopup.button unset"));
    Open("Popups/Plain");
    // Only the incomplete template may log an error; opening the complete one adds none.
    EXPECT_EQ(log.Messages(gf::LogLevel::Error).size(), 1u);
}

TEST_F(BaseSceneTest, TheTopPopupIsNamedByItsTemplate) {
    EXPECT_EQ(scene->TopPopupName(), "");
    Open("Popups/Plain");
    Open("Popups/Animated");
    // The name leaves out the folder, so "Popups/Animated" gives "Animated", while the stack entry
    // keeps the full path.
    EXPECT_EQ(scene->TopPopupName(), "Animated");
    EXPECT_EQ(scene->CurrentPopups()[0].templatePath, "Popups/Plain");
    scene->CloseCurrentPopup();
    EXPECT_EQ(scene->TopPopupName(), "Plain");
}

TEST_F(BaseSceneTest, OnOpenedOfTheWrongTypeIsSkippedWithALogLine) {
    bool called = false;
    // The template has no BaseScene component, so the callback cannot be given what it asks for.
    // The popup still opens and still takes its place on the stack.
    scene->OpenPopup<BaseScene>("Popups/Plain", [&](BaseScene&) { called = true; });
    env.Frames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(scene->OpenPopupCount(), 1u);
    EXPECT_TRUE(log.Contains("Popup \"Popups/Plain\" has no component of the type its opener asked for"));
}

}  // namespace
}  // namespace glintfall
