/*
 * Checks a camera's conversions between world, screen and viewport coordinates, and which camera
 * counts as the main one. Each test builds its cameras as components of fresh objects in the
 * fixture's world, then compares results with hand-worked points or with the input of a round
 * trip. Screen y grows downwards from the top row, while world and viewport y grow upwards, so the
 * expected points also pin the flip.
 */
#include "engine/render/camera.h"
#include "render_fixture.h"

namespace gf::test {
namespace {

class CameraTest : public RenderFixture {
protected:
    Camera& Make(const std::string& name, Vec2 position, float size) {
        GameObject& go = engine.world().CreateObject(name);
        go.transform().SetLocalPosition(position);
        Camera& c = go.AddComponent<Camera>();
        c.orthographicSize = size;
        return c;
    }
};

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(CameraTest, KnownPointsOnPortraitScreen) {
    // 5 units of half-height on 1280 rows: 128 pixels per unit, 2.8125 units of half-width.
    Camera& cam = Make("Cam", {0, 0}, 5.0f);
    struct Case {
        Vec2 world, screen, viewport;
    } cases[] = {
        {{0, 0}, {360, 640}, {0.5f, 0.5f}},
        {{0, 5}, {360, 0}, {0.5f, 1.0f}},
        {{0, -5}, {360, 1280}, {0.5f, 0.0f}},
        {{2.8125f, 0}, {720, 640}, {1.0f, 0.5f}},
        {{-2.8125f, 5}, {0, 0}, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, "screen");
        ExpectNear(cam.WorldToViewportPoint(c.world), c.viewport, "viewport");
        ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world, "from screen");
        ExpectNear(cam.ViewportToWorldPoint(c.viewport), c.world, "from viewport");
    }
    const Rect view = cam.WorldViewRect();
    EXPECT_NEAR(view.x, -2.8125f, 1e-4f);
    EXPECT_NEAR(view.h, 10.0f, 1e-4f);
}

TEST_F(CameraTest, ConversionsRoundTripForMovedAndZoomedCameras) {
    struct Setup {
        Vec2 position;
        float size;
    } setups[] = {{{0, 0}, 5}, {{3.5f, -2.25f}, 7.3f}, {{-100, 40}, 0.5f}, {{0, 0}, 250}};
    const Vec2 points[] = {{0, 0}, {1.25f, -3.5f}, {-7, 9}, {1000, -1000}};
    for (const Setup& s : setups) {
        Camera& cam = Make("Cam", s.position, s.size);
        for (Vec2 p : points) {
            // Float error grows with the size of the numbers, so the allowance does too: the
            // origin at size 5 gets 5e-4, while (1000, -1000) at size 0.5 gets about 0.2.
            const float tolerance = 1e-4f * std::max(1.0f, std::fabs(p.x) + std::fabs(p.y) + s.size);
            const Vec2 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
            EXPECT_NEAR(back.x, p.x, tolerance);
            EXPECT_NEAR(back.y, p.y, tolerance);
            const Vec2 viaViewport = cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p));
            EXPECT_NEAR(viaViewport.x, p.x, tolerance);
            EXPECT_NEAR(viaViewport.y, p.y, tolerance);
        }
        // The camera's own position is the screen centre.
        ExpectNear(cam.WorldToScreenPoint(s.position), {360, 640}, "centre");
        // Each setup gets a fresh camera, so the old one goes before the next is made; cam must
        // not be used after this.
        engine.world().DestroyImmediate(cam.gameObject());
    }
}

TEST_F(CameraTest, MainPrefersTaggedActiveCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = Make("First", {}, 5);
    EXPECT_EQ(Camera::Main(), &first);
    Camera& tagged = Make("Tagged", {}, 5);
    tagged.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    // The object keeps its tag but is inactive, so the untagged camera takes over. Below,
    // disabling just the component rules a camera out as well.
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, LandscapeScreenWidensTheView) {
    Renderer::Options options;
    options.logicalWidth = 1280;
    options.logicalHeight = 720;
    ASSERT_TRUE(renderer->Init(options));
    Camera& cam = Make("Cam", {0, 0}, 5.0f);
    // Height still fixes the scale: 720 rows over 10 units give 72 pixels per unit, so half of
    // 1280 columns is 640 / 72, about 8.89 units.
    ExpectNear(cam.ViewportToWorldPoint({1, 1}), {5.0f * 1280 / 720, 5.0f}, "corner");
    ExpectNear(cam.WorldToScreenPoint({0, 0}), {640, 360}, "centre");
}

}  // namespace
}  // namespace gf::test
