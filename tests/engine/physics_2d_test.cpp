/*
 * Checks point queries on 2D colliders in two steps: one collider at a time against a table of
 * shapes and transforms, then three overlapping ones that pin down order, tag filter and the
 * effect of switching things off. The Physics2D calls are static and take no world, so a query
 * sees whatever colliders are live at that moment, and a test has to remove what it no longer
 * wants found.
 */
#include "engine/input/box_collider_2d.h"
#include "engine/input/circle_collider_2d.h"
#include "engine/input/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace gf::test {
namespace {

class Physics2DTest : public RenderFixture {
protected:
    // Rotation is in degrees: the 45 cases below only work out for an eighth of a turn.
    GameObject& Object(const std::string& name, Vec2 at, float rotation = 0, Vec2 scale = {1, 1}) {
        GameObject& go = engine.world().CreateObject(name);
        go.transform().SetLocalPosition(at);
        go.transform().SetLocalRotation(rotation);
        go.transform().SetLocalScale(scale);
        return go;
    }
};

// The moved box spans x 2 to 4 and y -2.5 to -1.5, so (3.9, -2.4) is inside. Turned by 45 degrees,
// a unit box reaches 0.707 along the axes but just 0.5 along the diagonal, so (0.69, 0) is in and
// (0.45, 0.45), 0.636 away, is out. The circle scaled by (1, 2) gets radius 0.5 * 2 = 1, which
// takes in 0.9 on x.
TEST_F(Physics2DTest, PointsInsideBoxesAndCircles) {
    struct Case {
        const char* name;
        bool circle;
        Vec2 at;
        float rotation;
        Vec2 scale;
        Vec2 size;     // box size, or (radius, 0)
        Vec2 offset;
        Vec2 point;
        bool inside;
    } cases[] = {
        {"box centre", false, {0, 0}, 0, {1, 1}, {1, 1}, {0, 0}, {0, 0}, true},
        {"box edge", false, {0, 0}, 0, {1, 1}, {1, 1}, {0, 0}, {0.5f, 0.5f}, true},
        {"box just outside", false, {0, 0}, 0, {1, 1}, {1, 1}, {0, 0}, {0.51f, 0}, false},
        {"moved box", false, {3, -2}, 0, {1, 1}, {2, 1}, {0, 0}, {3.9f, -2.4f}, true},
        {"offset box", false, {0, 0}, 0, {1, 1}, {1, 1}, {2, 0}, {2.4f, 0}, true},
        {"offset box misses origin", false, {0, 0}, 0, {1, 1}, {1, 1}, {2, 0}, {0, 0}, false},
        {"rotated box corner gone", false, {0, 0}, 45, {1, 1}, {1, 1}, {0, 0}, {0.45f, 0.45f}, false},
        {"rotated box tip", false, {0, 0}, 45, {1, 1}, {1, 1}, {0, 0}, {0.69f, 0}, true},
        {"scaled box", false, {0, 0}, 0, {3, 1}, {1, 1}, {0, 0}, {1.4f, 0}, true},
        {"flattened box", false, {0, 0}, 0, {0, 0}, {1, 1}, {0, 0}, {0, 0}, false},
        {"circle inside", true, {1, 1}, 0, {1, 1}, {0.5f, 0}, {0, 0}, {1.3f, 1.3f}, true},
        {"circle outside diagonal", true, {1, 1}, 0, {1, 1}, {0.5f, 0}, {0, 0}, {1.4f, 1.4f}, false},
        {"scaled circle uses larger scale", true, {0, 0}, 0, {1, 2}, {0.5f, 0}, {0, 0}, {0.9f, 0}, true},
        {"offset circle", true, {0, 0}, 0, {1, 1}, {0.5f, 0}, {0, 3}, {0, 3.4f}, true},
    };
    for (const Case& c : cases) {
        GameObject& go = Object(c.name, c.at, c.rotation, c.scale);
        Collider2D* collider;
        if (c.circle) {
            auto& circle = go.AddComponent<CircleCollider2D>();
            circle.radius = c.size.x;
            collider = &circle;
        } else {
            auto& box = go.AddComponent<BoxCollider2D>();
            box.size = c.size;
            collider = &box;
        }
        collider->offset = c.offset;
        EXPECT_EQ(collider->OverlapPoint(c.point), c.inside) << c.name;
        // The world query must agree with the collider's own test. Comparing pointers also covers
        // the outside cases, where the result is simply not this collider.
        EXPECT_EQ(Physics2D::OverlapPoint(c.point) == collider, c.inside) << c.name;
        // Removed at once, because the next case may put a collider on the same spot and the query
        // could return this one instead.
        engine.world().DestroyImmediate(go);
    }
}

TEST_F(Physics2DTest, TopmostColliderWinsAndTagsFilter) {
    GameObject& block = Object("Block", {0, 0});
    block.SetTag("Block");
    block.AddComponent<BoxCollider2D>();
    block.AddComponent<SpriteRenderer>().sortingOrder = 3;
    GameObject& ice = Object("Ice", {0, 0});
    ice.SetTag("Ice");
    ice.AddComponent<BoxCollider2D>();
    ice.AddComponent<SpriteRenderer>().sortingOrder = 10;
    GameObject& plain = Object("Plain", {0, 0});  // no sprite: sorts as order 0, even though it is last
    plain.AddComponent<CircleCollider2D>();

    EXPECT_EQ(&Physics2D::OverlapPoint({0.1f, 0.1f})->gameObject(), &ice);
    EXPECT_EQ(&Physics2D::OverlapPoint({0.1f, 0.1f}, "Block")->gameObject(), &block);
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}, "Nothing"), nullptr);
    // The full list runs from topmost to lowest: order 10, then 3, then 0 for the object without a
    // sprite.
    const std::vector<Collider2D*> all = Physics2D::OverlapPointAll({0.1f, 0.1f});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(&all[0]->gameObject(), &ice);
    EXPECT_EQ(&all[1]->gameObject(), &block);
    EXPECT_EQ(&all[2]->gameObject(), &plain);

    ice.SetActive(false);  // inactive and disabled colliders are not found
    EXPECT_EQ(&Physics2D::OverlapPoint({0.1f, 0.1f})->gameObject(), &block);
    // Here the object stays active and just the component is off, which must hide the collider as
    // well.
    block.GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(&Physics2D::OverlapPoint({0.1f, 0.1f})->gameObject(), &plain);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    // Bounds follow the transform.
    block.transform().SetLocalPosition({2, 3});
    // The box collider is still disabled, yet Bounds works. Centre (2, 3) less half of the unit
    // size gives the minimum corner (1.5, 2.5).
    const Rect b = block.GetComponent<BoxCollider2D>()->Bounds();
    EXPECT_NEAR(b.x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.y, 2.5f, 1e-5f);
}

}  // namespace
}  // namespace gf::test
