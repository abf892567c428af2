// The map's fixed controls on screens of several shapes: the rewarded video sits in the bottom bar
// (the one strip the scrolling orders never pass under), and no control covers another.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "map_env.h"

namespace glintfall {
namespace {

bool Overlap(const gf::Rect& a, const gf::Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 1.0f && h > 1.0f;
}

// Allows one unit of rounding on each side, so a left edge at -0.5 still counts as inside a screen
// starting at 0.
bool Inside(const gf::Rect& inner, const gf::Rect& outer) {
    return inner.x >= outer.x - 1.0f && inner.x + inner.w <= outer.x + outer.w + 1.0f && inner.y >= outer.y - 1.0f &&
           inner.y + inner.h <= outer.y + outer.h + 1.0f;
}

std::string Describe(const gf::Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
    return out.str();
}

TEST(MapHudTest, TheVideoButtonSitsInTheBottomBarAndNoControlCoversAnother) {
    struct Screen {
        const char* name;
        int width, height;
    };
    const Screen screens[] = {{"9:16", 720, 1280}, {"tall 20:9", 720, 1600}, {"wide 3:4", 960, 1280},
                              {"narrow", 640, 1280}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        // The screen size is fixed at construction, so each shape gets an environment of its own,
        // torn down before the next.
        testing::MapEnv m({}, {}, {s.width, s.height});
        m.OpenMap();
        gf::Scene& scene = m.env.world().ActiveScene();
        gf::GameObject* canvas = nullptr;
        for (size_t i = 0; i < scene.RootCount(); ++i)
            if (scene.Root(i).Name() == "Canvas") canvas = &scene.Root(i);
        ASSERT_NE(canvas, nullptr);
        // Returns a value, so it cannot use a fatal assertion. A missing control is reported with
        // its path and the remaining checks still run.
        auto rect = [&](const char* path) {
            gf::GameObject* o = canvas->FindChild(path);
            EXPECT_NE(o, nullptr) << path;
            return o ? gf::EnsureRectTransform(*o).ScreenRect() : gf::Rect{};
        };
        const gf::Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
        const gf::Rect video = rect("BottomBar/Bar/VideoSlot/RewardedAdButton/Button");
        // Only the button's centre has to lie in the bar; its edges may reach beyond it.
        EXPECT_TRUE(rect("BottomBar/Bar").Contains(video.Center())) << "off the bar: " << Describe(video);
        // The fixed controls, including those that only show later (the way to the town).
        const char* controls[] = {"BottomBar/Bar/HomeButton", "BottomBar/Bar/ForgeButton",
                                  "BottomBar/Bar/VideoSlot/RewardedAdButton/Button", "BottomBar/Bar/ShopButton",
                                  "BottomBar/Arrow", "ToTownButton", "TopBar"};
        for (size_t i = 0; i < std::size(controls); ++i) {
            const gf::Rect a = rect(controls[i]);
            EXPECT_TRUE(Inside(a, screen)) << controls[i] << " " << Describe(a);
            // Starting after i compares each pair once and never a control with itself: seven
            // controls give 21 pairs.
            for (size_t j = i + 1; j < std::size(controls); ++j) {
                const gf::Rect b = rect(controls[j]);
                EXPECT_FALSE(Overlap(a, b)) << controls[i] << " " << Describe(a) << " and " << controls[j] << " "
                                            << Describe(b);
            }
        }
        // The path names a direct child of the canvas, so the button inside the bottom bar's slot
        // does not match.
        EXPECT_EQ(canvas->FindChild("RewardedAdButton"), nullptr) << "a second video button over the map";
    }
}

}  // namespace
}  // namespace glintfall
