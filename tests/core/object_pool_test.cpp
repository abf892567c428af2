/*
 * Exercises ObjectPool inside a bare engine: how it fills, grows, takes copies back and resets,
 * and how a timed component sends its copy home. MakePool puts a pool on a new object and steps
 * one frame, so the pool has started before a test asks anything of it. From there the tests watch
 * two numbers, the children under the pool object and the idle count. A copy in use stays a child
 * of the pool, so its active flag is what tells it from an idle one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/auto_kill_pooled.h"
#include "core/object_pool.h"
#include "core/pooled_object.h"
#include "engine/core/engine.h"

namespace glintfall {
namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    gf::Engine engine;
    gf::World& world = engine.world();
    void Frame(double seconds = 1.0 / 60.0) { engine.Frame(seconds); }

    // The template and the size are set between AddComponent and the frame, because the initial
    // copies are made when the pool starts. With initialSize 0 the pool begins empty and the first
    // GetObject has to make a copy.
    ObjectPool& MakePool(int initialSize, gf::Prefab prefab = {"Piece", [](gf::GameObject&) {}}) {
        gf::GameObject& holder = world.CreateObject("Pool");
        ObjectPool& pool = holder.AddComponent<ObjectPool>();
        pool.template_ = std::move(prefab);
        pool.initialSize = initialSize;
        Frame();  // starts the pool
        return pool;
    }
};

TEST_F(ObjectPoolTest, StartMakesTheInitialCopiesInactiveUnderThePool) {
    ObjectPool& pool = MakePool(3);
    ASSERT_EQ(pool.gameObject().ChildCount(), 3u);
    EXPECT_EQ(pool.IdleCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        gf::GameObject& copy = pool.gameObject().Child(i);
        EXPECT_FALSE(copy.ActiveSelf());
        ASSERT_NE(copy.GetComponent<PooledObject>(), nullptr);
        EXPECT_EQ(copy.GetComponent<PooledObject>()->pool.Get(), &pool);
    }
}

TEST_F(ObjectPoolTest, GrowsWhenEmptyAndReusesTheLastReturnedFirst) {
    ObjectPool& pool = MakePool(3);
    std::vector<gf::GameObject*> taken;
    // Three copies come from the initial fill and two are made on demand, which gives 5 children.
    for (int i = 0; i < 5; ++i) taken.push_back(&pool.GetObject());
    EXPECT_EQ(pool.gameObject().ChildCount(), 5u);
    for (gf::GameObject* o : taken) EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 0u);

    for (gf::GameObject* o : taken) pool.ReturnObject(*o);
    EXPECT_EQ(pool.IdleCount(), 5u);
    for (gf::GameObject* o : taken) EXPECT_FALSE(o->ActiveSelf());
    // The idle copies behave as a stack: they went back in the order 0 to 4, so taken[4] comes out
    // first and taken[3] next.
    EXPECT_EQ(&pool.GetObject(), taken.back());
    EXPECT_EQ(&pool.GetObject(), taken[3]);
    EXPECT_EQ(pool.gameObject().ChildCount(), 5u);
}

TEST_F(ObjectPoolTest, ResetReturnsOnlyTheActiveCopies) {
    ObjectPool& pool = MakePool(0);
    gf::GameObject& a = pool.GetObject();
    gf::GameObject& b = pool.GetObject();
    gf::GameObject& c = pool.GetObject();
    pool.ReturnObject(b);  // already idle: Reset must not push it again
    ASSERT_EQ(pool.IdleCount(), 1u);
    pool.Reset();
    // One copy was idle and two are added. A second entry for b would make this 4 and let two
    // callers hold the same object.
    EXPECT_EQ(pool.IdleCount(), 3u);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(c.ActiveSelf());
    // Three distinct copies come back out before the pool grows again.
    std::vector<gf::GameObject*> again{&pool.GetObject(), &pool.GetObject(), &pool.GetObject()};
    EXPECT_NE(again[0], again[1]);
    EXPECT_NE(again[1], again[2]);
    EXPECT_NE(again[0], again[2]);
    EXPECT_EQ(pool.gameObject().ChildCount(), 3u);
}

TEST_F(ObjectPoolTest, ResetLeavesCopiesMovedOutOfThePool) {
    ObjectPool& pool = MakePool(0);
    gf::GameObject& board = world.CreateObject("Board");
    gf::GameObject& moved = pool.GetObject();
    moved.SetParent(&board);
    pool.Reset();
    EXPECT_TRUE(moved.ActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 0u);
}

TEST_F(ObjectPoolTest, ACopyDestroyedWhileIdleIsNotHandedOut) {
    ObjectPool& pool = MakePool(2);
    gf::GameObject& top = pool.gameObject().Child(1);
    // The pool may still have an entry for the destroyed copy, so GetObject has to pass over it
    // and give out the one that is left.
    world.Destroy(top);
    Frame();
    gf::GameObject& got = pool.GetObject();
    EXPECT_EQ(&got, &pool.gameObject().Child(0));
}

TEST_F(ObjectPoolTest, AutoKillReturnsTheCopyAfterItsTimeEachActivation) {
    gf::Prefab effect{"Effect", [](gf::GameObject& root) { root.AddComponent<AutoKillPooled>().time = 0.5f; }};
    ObjectPool& pool = MakePool(1, effect);
    gf::GameObject& first = pool.GetObject();
    for (int i = 0; i < 20; ++i) Frame(0.02);  // 0.4 s
    EXPECT_TRUE(first.ActiveSelf());
    for (int i = 0; i < 6; ++i) Frame(0.02);  // 0.52 s
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 1u);

    // The clock starts again on the next activation.
    gf::GameObject& second = pool.GetObject();
    EXPECT_EQ(&second, &first);
    // Another 0.4 s. If the time of the first activation carried over, the total would be past 0.5
    // s and the copy would be idle again.
    for (int i = 0; i < 20; ++i) Frame(0.02);
    EXPECT_TRUE(second.ActiveSelf());
}

}  // namespace
}  // namespace glintfall
