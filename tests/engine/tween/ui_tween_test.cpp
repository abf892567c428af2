/*
 * Drives the interface shortcuts and the closing animation through real frames and checks the
 * component fields they change. The first test runs a table of tweens on one panel, looking at
 * each halfway and at its end, then tries an overshooting ease on the fill. The second plays a
 * clip through an Animator and checks which object it fades.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/anim_clips.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tween_fixture.h"

namespace gf {
namespace {

using UiTweenTest = testing::TweenFixture;

TEST_F(UiTweenTest, InterfaceShortcutsReachTheirEnds) {
    GameObject& panel = engine.world().CreateObject("Panel");
    auto& rect = panel.AddComponent<RectTransform>();
    auto& image = panel.AddComponent<Image>();
    auto& group = panel.AddComponent<CanvasGroup>();
    // Starts the fill empty, so that its tween to 1 reads 0.5 halfway.
    image.fillAmount = 0.0f;
    struct Case {
        std::string name;
        std::function<Tween()> make;
        std::function<bool()> half;
        std::function<bool()> end;
    };
    // Cases run in order on one panel, so halfway values depend on earlier ends. The anchored y
    // starts at the -50 left by the first case, and halfway to 150 is 50, while x stays at 100.
    const std::vector<Case> cases = {
        {"anchored position", [&] { return DoAnchorPos(rect, {100, -50}, 0.1f); },
         [&] { return rect.anchoredPosition == Vec2(50, -25); }, [&] { return rect.anchoredPosition == Vec2(100, -50); }},
        {"anchored y", [&] { return DoAnchorPosY(rect, 150, 0.1f); }, [&] { return rect.anchoredPosition == Vec2(100, 50); },
         [&] { return rect.anchoredPosition == Vec2(100, 150); }},
        {"anchored x", [&] { return DoAnchorPosX(rect, 0, 0.1f); }, [&] { return rect.anchoredPosition == Vec2(50, 150); },
         [&] { return rect.anchoredPosition == Vec2(0, 150); }},
        {"size", [&] { return DoSizeDelta(rect, {300, 100}, 0.1f); }, [&] { return rect.sizeDelta == Vec2(200, 100); },
         [&] { return rect.sizeDelta == Vec2(300, 100); }},
        {"fill", [&] { return DoFillAmount(image, 1.0f, 0.1f); }, [&] { return image.fillAmount == 0.5f; },
         [&] { return image.fillAmount == 1.0f; }},
        {"group fade", [&] { return DoFade(group, 0.0f, 0.1f); }, [&] { return group.alpha == 0.5f; },
         [&] { return group.alpha == 0.0f; }},
        {"image fade", [&] { return DoFade(image, 0.0f, 0.1f); }, [&] { return image.color.a == 0.5f; },
         [&] { return image.color.a == 0.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only a linear ease puts frame 5 of 10 at exactly half the distance.
        Tween t = c.make().SetEase(Ease::Linear);
        Frames(5);
        EXPECT_TRUE(c.half());
        Frames(5);
        EXPECT_TRUE(c.end());
        EXPECT_FALSE(t.IsActive());
    }
    // Overshooting eases never leave the fill outside 0..1.
    image.fillAmount = 0.0f;
    DoFillAmount(image, 1.0f, 0.1f).SetEase(Ease::OutBack);
    float highest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        highest = std::max(highest, image.fillAmount);
    }
    // Equality checks two things: the overshoot is cut off at 1, and the fill does get there.
    EXPECT_EQ(highest, 1.0f);
}

TEST_F(UiTweenTest, CloseFadesTheCanvasGroupWhenThereIsOne) {
    GameObject& popup = engine.world().CreateObject("Popup");
    auto& group = popup.AddComponent<CanvasGroup>();
    auto& image = popup.CreateChild("Background").AddComponent<Image>();
    auto& animator = popup.AddComponent<Animator>();
    animator.AddState("Close", AnimClips::Close(), false, true);
    animator.Play("Close");
    // Half a second, enough for the clip to reach its end.
    Frames(50);
    EXPECT_EQ(group.alpha, 0.0f);
    // The image sits on a child, and its own alpha must stay untouched when the popup has a group.
    EXPECT_EQ(image.color.a, 1.0f);  // the group fades it
    EXPECT_EQ(popup.transform().LocalScale(), Vec2(0, 0));
}

}  // namespace
}  // namespace gf
