/*
 * Covers how Singleton finds, creates and gives up its one instance as objects and scenes come and
 * go. Instance returns the registered component, else one placed in the scene, else a new object
 * named after the class. A component that arrives second counts as a duplicate and its object is
 * destroyed. The two empty scenes let tests switch from A to B and see what survives.
 */
#include <gtest/gtest.h>

#include "core/singleton.h"
#include "engine/core/engine.h"

namespace glintfall {
namespace {

class TestRegistry : public Singleton<TestRegistry> {
public:
    int value = 0;
};

class KeptRegistry : public Singleton<KeptRegistry> {
public:
    // Set in the constructor, so the flag is already there when the component is attached to its
    // object.
    KeptRegistry() { dontDestroy = true; }
};

class SingletonTest : public ::testing::Test {
protected:
    gf::Engine engine;
    gf::World& world = engine.world();
    void SetUp() override {
        world.RegisterScene("A", [](gf::Scene&) {});
        world.RegisterScene("B", [](gf::Scene&) {});
        world.LoadSceneNow("A");
    }
    void Frame() { engine.Frame(int64_t{16'667}); }
};

TEST_F(SingletonTest, InstanceCreatesAnObjectNamedAfterTheClass) {
    ASSERT_EQ(world.Find("TestRegistry"), nullptr);
    TestRegistry& first = TestRegistry::Instance();
    EXPECT_EQ(first.gameObject().Name(), "TestRegistry");
    EXPECT_EQ(world.Find("TestRegistry"), &first.gameObject());
    EXPECT_EQ(&TestRegistry::Instance(), &first);
}

TEST_F(SingletonTest, InstanceFindsOneAlreadyInTheScene) {
    gf::GameObject& placed = world.CreateObject("Services");
    TestRegistry& registry = placed.AddComponent<TestRegistry>();
    registry.value = 7;
    EXPECT_EQ(&TestRegistry::Instance(), &registry);
    // No object of that name exists, so Instance took the placed one and made no other.
    EXPECT_EQ(world.Find("TestRegistry"), nullptr);
}

TEST_F(SingletonTest, ASecondOneDestroysItsOwnObject) {
    TestRegistry& first = TestRegistry::Instance();
    gf::GameObject& other = world.CreateObject("Other");
    TestRegistry& second = other.AddComponent<TestRegistry>();
    EXPECT_TRUE(second.IsDuplicate());
    EXPECT_FALSE(first.IsDuplicate());
    // The object is gone after the frame, and a plain reference could not tell.
    gf::WeakRef<gf::GameObject> otherRef(other);
    Frame();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(&TestRegistry::Instance(), &first);
}

TEST_F(SingletonTest, AnInstanceGoneWithItsSceneLetsTheNextOneRegister) {
    TestRegistry& first = TestRegistry::Instance();
    first.value = 1;
    // Loading B destroys the object that first belongs to, so first must not be used from here on.
    world.LoadSceneNow("B");
    gf::GameObject& placed = world.CreateObject("Fresh");
    TestRegistry& next = placed.AddComponent<TestRegistry>();
    EXPECT_FALSE(next.IsDuplicate());
    EXPECT_EQ(&TestRegistry::Instance(), &next);
}

TEST_F(SingletonTest, DontDestroyDetachesAndSurvivesSceneChanges) {
    gf::GameObject& parent = world.CreateObject("Holder");
    gf::GameObject& child = parent.CreateChild("Kept");
    KeptRegistry& kept = child.AddComponent<KeptRegistry>();
    // Detached as soon as it is added. As a child it would go down with Holder when scene A is
    // unloaded.
    EXPECT_EQ(child.Parent(), nullptr);
    world.LoadSceneNow("B");
    EXPECT_EQ(&KeptRegistry::Instance(), &kept);
    EXPECT_EQ(world.Find("Kept"), &kept.gameObject());
}

}  // namespace
}  // namespace glintfall
