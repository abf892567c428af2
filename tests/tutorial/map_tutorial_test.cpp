/*
 * Runs the map with its tutorial overlays and checks which step shows, what it holds back and what
 * a tap on it leaves behind. Progress lives in the preferences, one key per tutorial step, so a
 * test first writes keys and wins, then opens the map, which picks the overlay from them. While a
 * step shows, the map neither scrolls nor shows its decoration. After a tap the tests let the map
 * settle before reading popups or keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/map_env.h"
#include "tutorial/blackout_controller.h"
#include "tutorial/rules/tutorials_type.h"
#include "tutorial/tutorial_base.h"
#include "tutorial/tutorial_module.h"
#include "tutorial/tutorial_pay_perfect.h"

namespace glintfall {
namespace {

// The real map with the tutorial module installed as the game does.
class MapTutorialTest : public ::testing::Test {
protected:
    testing::MapEnv m{{TutorialModule()}};
    gf::Preferences& prefs() { return m.env.prefs(); }

    void Done(TutorialsType type, int value = tutorial_keys::kDone) { prefs().SetInt(TutorialKey(type), value); }
    // Looks at the key's presence and not its value, so a skipped step counts here just as a done
    // one does.
    bool Has(TutorialsType type) { return prefs().HasKey(TutorialKey(type)); }

    TutorialBase* Overlay(const std::string& name) {
        for (TutorialBase* overlay : m.env.world().FindObjectsOfType<TutorialBase>(true))
            if (overlay->gameObject().Name() == name) return overlay;
        return nullptr;
    }
    bool Showing(const std::string& name) {
        TutorialBase* overlay = Overlay(name);
        // A missing overlay counts as not showing, so a false result does not tell the two apart.
        // Tests that go on to use the overlay assert that it shows first.
        return overlay != nullptr && overlay->IsShowing();
    }
    bool Scrolls() { return m.map()->scrollRect->vertical; }
    bool DecorationShown() { return m.map()->animations->ActiveSelf(); }
    gf::GameObject& OrderObject(int n) { return m.Order(n).gameObject(); }
    std::string TopName() { return m.map()->TopPopupName(); }
};

TEST_F(MapTutorialTest, WhichOverlayAFreshOrAdvancedMapShows) {
    // One row of stored progress and the two overlays expected from it. Both may be expected at
    // once, as in the last row.
    struct Case {
        const char* what;
        std::vector<TutorialsType> done;
        bool first, wall;
    };
    const std::vector<Case> cases = {
        {"a first visit", {}, true, false},
        {"the first order opened, level 1 not yet taught", {TutorialsType::firstOrder}, false, false},
        {"back from level 1", {TutorialsType::firstOrder, TutorialsType::matchTutorial}, false, true},
        {"the wall seen too",
         {TutorialsType::firstOrder, TutorialsType::matchTutorial, TutorialsType::checkFirstOrder},
         false,
         false},
        // An earlier step left undone still comes first; the later one waits behind it.
        {"level 1 taught but the first order never tapped", {TutorialsType::matchTutorial}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one set of preferences, so keys left by the row before must go before
        // this row's are written.
        for (TutorialsType type : AllTutorialsTypes()) prefs().DeleteKey(TutorialKey(type));
        for (TutorialsType type : c.done) Done(type);
        m.OpenMap();
        EXPECT_EQ(Showing("TutorialFirstOrder"), c.first);
        EXPECT_EQ(Showing("TutorialCheckOrder"), c.wall);
        const bool any = c.first || c.wall;
        // One showing step is enough to hold the map, and a second one changes nothing: the last
        // row expects both overlays and the same still map.
        EXPECT_EQ(Scrolls(), !any) << "the map holds still while a step shows";
        EXPECT_EQ(DecorationShown(), !any);
    }
}

TEST_F(MapTutorialTest, TheFirstOverlayLetsOnlyTheFirstOrderThroughAndIsGoneForGood) {
    m.OpenMap();
    ASSERT_TRUE(Showing("TutorialFirstOrder"));
    TutorialBase& overlay = *Overlay("TutorialFirstOrder");
    // The hole sits on the order button.
    BlackoutController& dark = *overlay.blackout.Get();
    const gf::Vec2 orderCentre = testing::UiEnv::CenterOf(OrderObject(1));
    // The hole's centre is kept in the dark image's own space, so the button's screen position is
    // converted before the two are compared.
    const gf::Vec2 orderInOverlay = dark.image->rectTransform().ScreenToLocalPoint(orderCentre);
    EXPECT_NEAR(dark.HoleCentre().x, orderInOverlay.x, 2.0f);
    EXPECT_NEAR(dark.HoleCentre().y, orderInOverlay.y, 2.0f);
    EXPECT_GT(dark.HoleRadius(), 88.0f) << "the hole holds the whole button";

    // The map around it is dark: order 2's button and the map's keys take nothing.
    m.env.Tap(OrderObject(2));
    m.Settle();
    EXPECT_EQ(m.Popups(), 0u);
    // The offset is compared exactly afterwards, because a held map must not move even by a
    // fraction.
    const float before = m.map()->scrollView->GetComponent<gf::RectTransform>()->anchoredPosition.y;
    m.map()->ScrollBy(-400.0f);
    EXPECT_EQ(m.map()->scrollView->GetComponent<gf::RectTransform>()->anchoredPosition.y, before);
    // Neither the tap on the dark part nor the scroll attempt may count as finishing the step.
    EXPECT_FALSE(Has(TutorialsType::firstOrder));

    // Taps the screen point rather than the order object, so the touch meets whatever lies on top
    // there, as a player's finger would.
    m.env.Tap(orderCentre);
    m.Settle();
    EXPECT_TRUE(Has(TutorialsType::firstOrder));
    EXPECT_FALSE(Showing("TutorialFirstOrder"));
    EXPECT_EQ(TopName(), "ShowOrderPopup") << "the tap on the copy goes on to the order";
    EXPECT_TRUE(Scrolls());
    EXPECT_FALSE(DecorationShown()) << "the decoration waits for the map's next opening";

    // Opening the map again reads the stored key, which keeps the step away and lets the
    // decoration return.
    m.OpenMap();
    EXPECT_FALSE(Showing("TutorialFirstOrder"));
    EXPECT_TRUE(DecorationShown());
    EXPECT_TRUE(Scrolls());
}

TEST_F(MapTutorialTest, ATappedOverlayShowsTheOneChainedAfterIt) {
    Done(TutorialsType::firstOrder);
    // With these two steps done the wall is the one overlay left to show, as in the third row of
    // the table above.
    Done(TutorialsType::matchTutorial);
    m.OpenMap();
    // A later step that waits for the wall, chained on it.
    gf::GameObject& view = m.map()->scrollRect->gameObject();
    gf::GameObject& nextObject = view.CreateChild("Next");
    gf::EnsureRectTransform(nextObject);
    TutorialStarwall& next = nextObject.AddComponent<TutorialStarwall>();
    next.tutorialType = TutorialsType::dialoguethreestars;
    // Makes this step depend on checkFirstOrder, whose key is still absent, so it has to stay
    // hidden for now.
    next.prevTutor = TutorialsType::checkFirstOrder;
    m.Frames(2);
    EXPECT_FALSE(next.IsShowing()) << "its earlier step is not done yet";
    TutorialBase& wall = *Overlay("TutorialCheckOrder");
    // Linked after the check that the new step waits. From here the wall's own end is what brings
    // the next step up.
    wall.nextTutorial = &next;
    ASSERT_TRUE(wall.IsShowing());

    // A single tap both stores the wall's key and hands over to the chained step, with no
    // reopening of the map between.
    m.env.Tap(OrderObject(1));
    m.Settle();
    EXPECT_TRUE(Has(TutorialsType::checkFirstOrder));
    EXPECT_FALSE(wall.IsShowing());
    EXPECT_TRUE(next.IsShowing());
    EXPECT_FALSE(Scrolls()) << "the chained step holds the map in turn";
}

TEST_F(MapTutorialTest, ThePerfectHintShowsBesideAThreeStarOrderUntilTappedAway) {
    Done(TutorialsType::firstOrder);
    // Order 1 gets three stars and order 2 gets two, so the pair shows both sides of the hint's
    // condition.
    m.Won(1, 3);
    m.Won(2, 2);
    m.OpenMap();
    gf::GameObject* hint1 = OrderObject(1).FindChild("PerfectHint");
    gf::GameObject* hint2 = OrderObject(2).FindChild("PerfectHint");
    ASSERT_NE(hint1, nullptr);
    ASSERT_NE(hint2, nullptr);
    EXPECT_TRUE(hint1->ActiveSelf());
    EXPECT_FALSE(hint2->ActiveSelf()) << "order 2 lacks a star";
    // The order's own payment popup opens first; the hint waits under it.
    while (m.Popups() > 0) {
        m.map()->CloseCurrentPopup();
        // Settling lets the closing popup leave before the loop counts again.
        m.Settle();
    }
    m.env.Tap(*hint1);
    m.Settle();
    EXPECT_TRUE(Has(TutorialsType::ordederdialoguethreestars));
    EXPECT_FALSE(hint1->ActiveSelf());
    EXPECT_EQ(m.Popups(), 0u) << "the hint's tap is not the order's";

    m.OpenMap();
    while (m.Popups() > 0) {
        m.map()->CloseCurrentPopup();
        m.Settle();
    }
    // The hint is looked up anew because the map has been opened again since hint1 was found.
    EXPECT_FALSE(OrderObject(1).FindChild("PerfectHint")->ActiveSelf());
}

TEST_F(MapTutorialTest, ASkippedTutorialShowsNothingOnTheMap) {
    // Marks each step with the skipped value instead of the done one; the map has to treat both as
    // finished.
    for (TutorialsType type : AllTutorialsTypes()) Done(type, tutorial_keys::kSkipped);
    // Three stars would bring up the hint beside order 1, so its absence below is due to the skip.
    m.Won(1, 3);
    m.OpenMap();
    EXPECT_FALSE(Showing("TutorialFirstOrder"));
    EXPECT_FALSE(Showing("TutorialCheckOrder"));
    EXPECT_FALSE(OrderObject(1).FindChild("PerfectHint")->ActiveSelf());
    EXPECT_TRUE(Scrolls());
    EXPECT_TRUE(DecorationShown());
}

}  // namespace
}  // namespace glintfall
