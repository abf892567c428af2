/*
 * Checks where UI rectangles end up, in their parent's units and in screen pixels, after canvas
 * scaling, anchoring, transform changes and automatic layout. The tests build a small tree below a
 * canvas from MakeCanvas, set fields on its components and compare the resulting rects with worked
 * numbers. Parent space has y up and its origin at the parent's pivot, while screen rects have y
 * down and start at their top-left corner. Results that depend on a layout group, or on a moved
 * Transform, are read only after a Frame; plain rects are read straight away.
 */
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/vertical_layout_group.h"
#include "render_fixture.h"

namespace gf::test {
namespace {

class UiLayoutTest : public RenderFixture {
protected:
    // Initialises the fixture's renderer again at another logical size. Callers do this before
    // MakeCanvas, so the canvas is built against the new screen. ASSERT_TRUE needs a void
    // function, and a failure leaves only this function, not the test that called it.
    void Restart(int w, int h) {
        Renderer::Options options;
        options.logicalWidth = w;
        options.logicalHeight = h;
        ASSERT_TRUE(renderer->Init(options));
    }
    RectTransform& Child(GameObject& parent, const std::string& name) { return EnsureRectTransform(parent.CreateChild(name)); }
};

// Each part is compared by itself, so a failure shows which one is off and, through what, in which
// case. Screen checks pass a looser tolerance than the default.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.w, expected.w, tol) << what;
    EXPECT_NEAR(actual.h, expected.h, tol) << what;
}

TEST_F(UiLayoutTest, CanvasScalerFollowsWidthOrHeight) {
    // match blends the two ratios: 0 takes width / 720, 1 takes height / 1280, and 0.5 gives their
    // geometric mean. For 1080x1280 the ratios are 1.5 and 1, so the scale is sqrt(1.5), about
    // 1.225, where a plain average would give 1.25.
    struct Case {
        int w, h;
        float match;
        float scale;
    } cases[] = {
        {720, 1280, 0.0f, 1.0f},   {720, 1280, 1.0f, 1.0f},    {1080, 1920, 0.0f, 1.5f},
        {1080, 1920, 1.0f, 1.5f},  {1280, 720, 0.0f, 1280.0f / 720.0f}, {1280, 720, 1.0f, 720.0f / 1280.0f},
        {1280, 720, 0.5f, 1.0f},   {1080, 1280, 0.5f, std::sqrt(1.5f)},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match);
        EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize({float(c.w), float(c.h)}, {720, 1280}, c.match), c.scale, 1e-4f) << what;
        // The same through a live canvas on a screen of that size: its size in canvas units follows.
        Restart(c.w, c.h);
        Canvas& canvas = MakeCanvas();
        // No frame runs between this change and the checks, so the scale has to follow the field
        // on demand.
        canvas.gameObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << what;
        // For example, 1280x720 at match 0 scales by 1.778, which leaves a canvas of 720 by 405
        // units.
        EXPECT_NEAR(canvas.Size().x, c.w / c.scale, 1e-2f) << what;
        EXPECT_NEAR(canvas.Size().y, c.h / c.scale, 1e-2f) << what;
        // A full-canvas child covers the whole screen whatever the scale.
        RectTransform& full = Child(canvas.gameObject(), "Full");
        full.Stretch();
        ExpectRect(full.ScreenRect(), {0, 0, float(c.w), float(c.h)}, what, 0.05f);
        engine.world().DestroyImmediate(canvas.gameObject());
    }
}

TEST_F(UiLayoutTest, AnchorsPivotAndSizeGiveRectInParentSpace) {
    Canvas& canvas = MakeCanvas();
    RectTransform& parent = Child(canvas.gameObject(), "Parent");
    // Only the size is set. The expected numbers rely on anchors and pivot being centred by
    // default, so this parent spans -200 to 200 across and -100 to 100 up.
    parent.sizeDelta = {400, 200};
    // The size is the anchor span plus sizeDelta, and position is the pivot's offset from the
    // anchor. For the top-right case the anchor is (200, 100), the pivot lands on (190, 90), and
    // the 80x40 box therefore starts at (110, 50).
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect rect;  // in the parent's space (origin at the parent's pivot, y up)
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-40, -5, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {-190, -90, 380, 180}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 5}, {-195, -95, 100, 50}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {80, 40}, {-10, -10}, {110, 50, 80, 40}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {-200, 70, 400, 30}},
        {"left half, pivot left", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 200, 200}},
    };
    for (const Case& c : cases) {
        RectTransform& rt = Child(parent.gameObject(), c.name);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.anchoredPosition = c.position;
        ExpectRect(rt.Rect(), c.rect, c.name);
        // On screen: the parent is centred on 720x1280 at scale 1, and y runs downwards.
        ExpectRect(rt.ScreenRect(), {360 + c.rect.x, 640 - c.rect.y - c.rect.h, c.rect.w, c.rect.h}, c.name, 0.01f);
        // Own space keeps the pivot at the origin.
        const Rect local = rt.LocalRect();
        EXPECT_NEAR(local.x, -c.pivot.x * c.rect.w, 1e-3f) << c.name;
        EXPECT_NEAR(local.y, -c.pivot.y * c.rect.h, 1e-3f) << c.name;
    }
}

TEST_F(UiLayoutTest, ScreenRectFollowsCanvasScale) {
    Restart(1080, 1920);
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = Child(canvas.gameObject(), "Box");
    // Both 1080 / 720 and 1920 / 1280 are 1.5, so the match setting has no say here: 100 units
    // become 150 pixels, 75 on either side of the centre.
    rt.sizeDelta = {100, 100};
    ExpectRect(rt.ScreenRect(), {540 - 75, 960 - 75, 150, 150}, "1.5x", 0.01f);
    EXPECT_TRUE(rt.ContainsScreenPoint({540, 960}));
    // One pixel past the right edge, which lies 75 from the centre.
    EXPECT_FALSE(rt.ContainsScreenPoint({540 + 76, 960}));
}

TEST_F(UiLayoutTest, TransformScaleAndRotationTurnAroundThePivot) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = Child(canvas.gameObject(), "Box");
    rt.sizeDelta = {100, 50};
    rt.pivot = {0, 0};  // bottom-left corner at the canvas centre
    rt.transform().SetLocalScale(2.0f);
    ExpectRect(rt.ScreenRect(), {360, 640 - 100, 200, 100}, "scaled from its corner", 0.01f);
    // The scale goes back to 1 so that the turn acts on the plain 100x50 box. ScreenRect gives
    // upright bounds, so width and height swap.
    rt.transform().SetLocalScale(1.0f);
    rt.transform().SetLocalRotation(90.0f);  // counter-clockwise: the box now extends to the left
    ExpectRect(rt.ScreenRect(), {360 - 50, 640 - 100, 50, 100}, "rotated about its corner", 0.01f);
}

TEST_F(UiLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = Child(canvas.gameObject(), "Score");
    rt.sizeDelta = {100, 40};
    rt.anchoredPosition = {10, 0};
    // Puts the anchored x of 10 into the Transform before LocalPosition is read, so the move below
    // starts from there.
    rt.Refresh();
    // A tween moves the object 150 units up through its Transform.
    rt.transform().SetLocalPosition(rt.transform().LocalPosition() + Vec2{0, 150});
    // The frame carries the Transform's move back into anchoredPosition: y becomes 0 + 150 and x
    // keeps its 10.
    Frame();
    EXPECT_NEAR(rt.anchoredPosition.x, 10.0f, 1e-4f);
    EXPECT_NEAR(rt.anchoredPosition.y, 150.0f, 1e-4f);
    ExpectRect(rt.ScreenRect(), {360 + 10 - 50, 640 - 150 - 20, 100, 40}, "moved", 0.01f);
    // And a layout change afterwards still applies on top of it.
    rt.anchoredPosition.x = -10;
    Frame();
    EXPECT_NEAR(rt.ScreenRect().x, 360 - 10 - 50, 0.01f);
}

TEST_F(UiLayoutTest, LayoutGroupsPlaceChildren) {
    Canvas& canvas = MakeCanvas();
    // The parent covers 160 to 560 across and 540 to 740 down. Three 100-wide children with two
    // gaps of 10 take 320, so a centred row starts at 360 - 160. Shared out, each width is (400 -
    // 10 - 20) / 3 = 123.333. The lower-right column is 3 * 50 + 2 * 10 = 170 high and ends 5
    // above 740.
    struct Case {
        const char* name;
        bool vertical;
        TextAnchor align;
        bool control, expand;
        std::vector<Rect> expected;  // children's screen rects, parent 400x200 centred at (360, 640)
    } cases[] = {
        {"row, centred, own sizes", false, TextAnchor::MiddleCenter, false, false,
         {{360 - 160, 640 - 25, 100, 50}, {360 - 50, 640 - 25, 100, 50}, {360 + 60, 640 - 25, 100, 50}}},
        {"row, upper left", false, TextAnchor::UpperLeft, false, false,
         {{160 + 5, 540 + 5, 100, 50}, {160 + 115, 540 + 5, 100, 50}, {160 + 225, 540 + 5, 100, 50}}},
        {"row, widths shared out", false, TextAnchor::UpperLeft, true, true,
         {{165, 545, 123.333f, 190}, {165 + 133.333f, 545, 123.333f, 190}, {165 + 266.667f, 545, 123.333f, 190}}},
        {"column, lower right", true, TextAnchor::LowerRight, false, false,
         {{560 - 5 - 100, 740 - 5 - 170, 100, 50}, {560 - 5 - 100, 740 - 5 - 110, 100, 50}, {560 - 5 - 100, 740 - 5 - 50, 100, 50}}},
    };
    for (const Case& c : cases) {
        RectTransform& parent = Child(canvas.gameObject(), c.name);
        parent.sizeDelta = {400, 200};
        // The cast gives both branches of the conditional a common pointer type, LayoutGroup*.
        LayoutGroup* g = c.vertical ? static_cast<LayoutGroup*>(&parent.gameObject().AddComponent<VerticalLayoutGroup>())
                                    : &parent.gameObject().AddComponent<HorizontalLayoutGroup>();
        g->padding = {5, 5, 5, 5};
        g->spacing = 10;
        g->childAlignment = c.align;
        g->childControlWidth = g->childControlHeight = c.control;
        g->childForceExpandWidth = g->childForceExpandHeight = c.expand;
        std::vector<RectTransform*> kids;
        for (int i = 0; i < 3; ++i) {
            RectTransform& k = Child(parent.gameObject(), std::string("k").append(std::to_string(i)));
            k.sizeDelta = {100, 50};
            kids.push_back(&k);
        }
        // Were this child counted, the shared-out row would split into four, each (390 - 30) / 4 =
        // 90 wide.
        GameObject& hidden = parent.gameObject().CreateChild("hidden");
        EnsureRectTransform(hidden);
        hidden.SetActive(false);  // inactive children take no room
        Frame();
        for (size_t i = 0; i < kids.size(); ++i) ExpectRect(kids[i]->ScreenRect(), c.expected[i], c.name + std::to_string(i), 0.05f);
        engine.world().DestroyImmediate(parent.gameObject());
    }
}

TEST_F(UiLayoutTest, ContentSizeFitterGrowsWithRowsAndIgnoredChildrenTakeNoRoom) {
    Canvas& canvas = MakeCanvas();
    RectTransform& content = Child(canvas.gameObject(), "Content");
    // Stretched along the parent's top edge, with the pivot there too, so the content grows
    // downwards and its width comes from the anchors.
    content.SetAnchors({0, 1}, {1, 1});
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 0};
    auto& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    group.spacing = 20;
    // The last two values are the top and bottom padding, which is where the two tens in the
    // expected height come from.
    group.padding = {0, 0, 10, 10};
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Child(content.gameObject(), "row").sizeDelta = {300, 100};
    RectTransform& overlay = Child(content.gameObject(), "overlay");
    // Tall enough to be noticed: if it were laid out, the height would be 480 + 20 + 999 instead
    // of 480.
    overlay.sizeDelta = {50, 999};
    overlay.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    Frame();
    EXPECT_NEAR(content.Size().y, 10 + 4 * 100 + 3 * 20 + 10, 1e-3f);
    // Only the vertical fit is set, so the width stays that of the 720-unit canvas.
    EXPECT_NEAR(content.Size().x, 720, 1e-3f);
}

}  // namespace
}  // namespace gf::test
