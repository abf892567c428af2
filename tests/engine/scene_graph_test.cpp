/*
 * Runs a real Engine through short scripted changes to its object tree and checks which component
 * hooks fire, in what order and in which frame. Most tests attach Recorder components that append
 * "label:hook" lines to one log owned by the fixture, step time with Frame, then compare that log
 * with an exact list. Clearing the log between steps narrows a check to what came afterwards.
 * Other tests look at lookups, transforms, prefab building and event calls instead. Destruction
 * and LoadScene take effect later than the call, so the order of Frame, FlushDestroyed and the
 * checks matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/prefab.h"

namespace gf {
namespace {

// Records every hook it receives, tagged with its label.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* log, std::string label = "r") : m_log(log), m_label(std::move(label)) {}
    int updates = 0;

protected:
    void Awake() override { m_log->push_back(m_label + ":awake"); }
    void OnEnable() override { m_log->push_back(m_label + ":enable"); }
    void Start() override { m_log->push_back(m_label + ":start"); }
    void Update() override {
        ++updates;
        m_log->push_back(m_label + ":update");
    }
    void OnDisable() override { m_log->push_back(m_label + ":disable"); }
    void OnDestroy() override { m_log->push_back(m_label + ":destroy"); }

private:
    std::vector<std::string>* m_log;
    std::string m_label;
};

class SceneGraphTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine: hooks write to it during teardown
    Engine engine;
    // Initialised from engine.world(), so it has to stay declared after engine: members are built
    // in declaration order.
    World& world = engine.world();
    void Frame() { engine.Frame(int64_t{16'667}); }
};

TEST_F(SceneGraphTest, HooksRunInOrderAndStartOnceBeforeFirstUpdate) {
    GameObject& go = world.CreateObject("A");
    go.AddComponent<Recorder>(&log);
    // Awake and OnEnable have already run inside AddComponent, before the first frame; Start waits
    // for Frame.
    EXPECT_EQ(log, (std::vector<std::string>{"r:awake", "r:enable"}));
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:update", "r:update"}));
    log.clear();
    go.SetActive(false);
    go.SetActive(true);
    Frame();
    // No second "r:start" appears: switching off and on repeats the enable hooks, while Start has
    // had its one run.
    EXPECT_EQ(log, (std::vector<std::string>{"r:disable", "r:enable", "r:update"}));
}

TEST_F(SceneGraphTest, AwakeWaitsForFirstActivation) {
    GameObject& parent = world.CreateObject("P");
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("C");
    // The child's own flag is untouched; the inactive parent alone holds back even Awake, which on
    // an active object would run inside this call.
    child.AddComponent<Recorder>(&log);
    Frame();
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r:awake", "r:enable"}));
}

// Starts a second recorder on a new object from its own Start.
class Spawner : public Component {
public:
    explicit Spawner(std::vector<std::string>* log) : m_log(log) {}

protected:
    // Runs in the middle of the engine's start work, so the new Recorder joins while that work is
    // under way.
    void Start() override { Engine::Current().world().CreateObject("Spawned").AddComponent<Recorder>(m_log, "spawned"); }

private:
    std::vector<std::string>* m_log;
};

TEST_F(SceneGraphTest, WaitingComponentsStartWhenSwitchedOnAfterQuietFrames) {
    auto started = [&](const std::string& label) { return std::count(log.begin(), log.end(), label + ":start"); };
    GameObject& off = world.CreateObject("Off");
    Recorder& disabled = off.AddComponent<Recorder>(&log, "disabled");
    // Switched off after Awake and OnEnable but before the first frame, so Start is still owed.
    // The hidden and moved recorders below reach the same state by other routes.
    disabled.SetEnabled(false);
    GameObject& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<Recorder>(&log, "hidden");
    hidden.SetActive(false);
    GameObject& shelf = world.CreateObject("Shelf");
    GameObject& moved = shelf.CreateChild("Moved");
    moved.AddComponent<Recorder>(&log, "moved");
    // Moved keeps its own active flag and is off just through its parent, so a later change of
    // parent is enough to switch it on.
    shelf.SetActive(false);
    GameObject& home = world.CreateObject("Home");
    world.CreateObject("Spawner").AddComponent<Spawner>(&log);
    for (int i = 0; i < 5; ++i) Frame();
    // Counts cannot be negative, so a zero sum means each of the three is zero.
    EXPECT_EQ(started("disabled") + started("hidden") + started("moved"), 0);
    EXPECT_EQ(started("spawned"), 1) << "what a Start makes starts too";

    disabled.SetEnabled(true);
    Frame();
    EXPECT_EQ(started("disabled"), 1);
    for (int i = 0; i < 3; ++i) Frame();
    hidden.SetActive(true);
    Frame();
    EXPECT_EQ(started("hidden"), 1);
    for (int i = 0; i < 3; ++i) Frame();
    moved.SetParent(&home, true);
    Frame();
    EXPECT_EQ(started("moved"), 1);
}

// The update pass keeps its list between frames: after quiet frames, every kind of change to the
// tree must still show in the very next frame's updates, in tree order.
TEST_F(SceneGraphTest, UpdatesFollowEveryChangeToTheTreeAfterQuietFrames) {
    GameObject& a = world.CreateObject("A");
    a.AddComponent<Recorder>(&log, "a");
    GameObject& b = world.CreateObject("B");
    Recorder& bRecorder = b.AddComponent<Recorder>(&log, "b");
    GameObject& holder = world.CreateObject("Holder");
    world.RegisterScene("Next", [](Scene&) {});
    auto updatesNextFrame = [&] {
        for (int i = 0; i < 3; ++i) Frame();
        // Drops what the change and the first three frames logged, leaving the fourth frame alone
        // to be reported.
        log.clear();
        Frame();
        std::vector<std::string> updates;
        // ":update" is seven characters long, so "a:update" is reported as "a"; lines from other
        // hooks are left out.
        for (const std::string& line : log)
            if (line.ends_with(":update")) updates.push_back(line.substr(0, line.size() - 7));
        return updates;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(updatesNextFrame(), (Names{"a", "b"}));
    holder.AddComponent<Recorder>(&log, "h");
    EXPECT_EQ(updatesNextFrame(), (Names{"a", "b", "h"})) << "a component added";
    GameObject& child = a.CreateChild("Child");
    child.AddComponent<Recorder>(&log, "c");
    EXPECT_EQ(updatesNextFrame(), (Names{"a", "c", "b", "h"})) << "a child made";
    b.SetAsFirstSibling();
    EXPECT_EQ(updatesNextFrame(), (Names{"b", "a", "c", "h"})) << "a sibling moved";
    // An object's own component updates before its children's, so c now follows h instead of a.
    child.SetParent(&holder, false);
    EXPECT_EQ(updatesNextFrame(), (Names{"b", "a", "h", "c"})) << "a new parent";
    bRecorder.SetEnabled(false);
    EXPECT_EQ(updatesNextFrame(), (Names{"a", "h", "c"})) << "a component switched off";
    bRecorder.SetEnabled(true);
    holder.SetActive(false);
    EXPECT_EQ(updatesNextFrame(), (Names{"b", "a"})) << "switched on, and an object switched off";
    holder.SetActive(true);
    // Destroys the component alone; object B stays in the tree with nothing left to update.
    // bRecorder must not be used after this.
    world.Destroy(bRecorder);
    EXPECT_EQ(updatesNextFrame(), (Names{"a", "h", "c"})) << "switched on again, and a component destroyed";
    world.DontDestroyOnLoad(holder);
    EXPECT_EQ(updatesNextFrame(), (Names{"h", "c", "a"})) << "the kept scene goes first";
    // A belongs to the scene being replaced and goes with it, while Holder was moved out above and
    // takes its child along.
    world.LoadScene("Next");
    EXPECT_EQ(updatesNextFrame(), (Names{"h", "c"})) << "a new scene";
}

TEST_F(SceneGraphTest, DestroyIsDeferredToEndOfFrameAndRunsHooksBottomUp) {
    GameObject& parent = world.CreateObject("P");
    parent.AddComponent<Recorder>(&log, "p");
    GameObject& child = parent.CreateChild("C");
    child.AddComponent<Recorder>(&log, "c");
    Frame();
    log.clear();
    WeakRef<GameObject> ref(parent);
    Destroy(parent);
    EXPECT_TRUE(ref);                    // still there until the frame ends
    EXPECT_EQ(world.Find("P"), nullptr);  // but no longer found
    // Carries out the pending destruction directly, without a frame, so no update lines mix into
    // the list checked below.
    world.FlushDestroyed();
    EXPECT_FALSE(ref);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "c:destroy", "p:disable", "p:destroy"}));
}

TEST_F(SceneGraphTest, AParentsHooksMayStillReadItsChildrenWhileTheTreeIsDestroyed) {
    struct Reads : Component {
        Recorder* child = nullptr;
        int* seen = nullptr;
        void OnDisable() override { *seen = child->updates + 1; }  // freed memory here would trip the sanitizer
    };
    // Starts at 0 so that a hook which never ran can be told apart: no frame runs here, so
    // child->updates is 0 and OnDisable writes 0 + 1 = 1.
    int seen = 0;
    GameObject& parent = world.CreateObject("P");
    Recorder& childRecorder = parent.CreateChild("C").AddComponent<Recorder>(&log);
    Reads& reads = parent.AddComponent<Reads>();
    reads.child = &childRecorder;
    reads.seen = &seen;
    world.RegisterScene("Next", [](Scene&) {});
    ASSERT_TRUE(world.LoadSceneNow("Next"));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(log.back(), "r:destroy");
}

TEST_F(SceneGraphTest, FindByNameAndPathActiveOnlyUnlessAsked) {
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& bar = canvas.CreateChild("TopBar");
    GameObject& coins = bar.CreateChild("BuyCoinsBar");
    EXPECT_EQ(world.Find("Canvas/TopBar/BuyCoinsBar"), &coins);
    EXPECT_EQ(world.Find("BuyCoinsBar"), &coins);
    EXPECT_EQ(coins.Path(), "Canvas/TopBar/BuyCoinsBar");
    // BuyCoinsBar is still active by its own flag; Find skips it because an ancestor is off, while
    // FindAny returns it.
    bar.SetActive(false);
    EXPECT_EQ(world.Find("Canvas/TopBar/BuyCoinsBar"), nullptr);
    EXPECT_EQ(world.FindAny("Canvas/TopBar/BuyCoinsBar"), &coins);
    EXPECT_EQ(world.Find("Canvas/Nope"), nullptr);
}

TEST_F(SceneGraphTest, SceneLoadKeepsPersistentObjectsAndDestroysTheRest) {
    world.RegisterScene("One", [](Scene&) { TheWorld().CreateObject("InOne"); });
    world.RegisterScene("Two", [](Scene&) { TheWorld().CreateObject("InTwo"); });
    ASSERT_TRUE(world.LoadSceneNow("One"));
    GameObject& keeper = world.CreateObject("Keeper");
    DontDestroyOnLoad(keeper);
    EXPECT_TRUE(world.LoadScene("Two"));
    EXPECT_NE(world.Find("InOne"), nullptr);  // deferred
    Frame();
    EXPECT_EQ(world.Find("InOne"), nullptr);
    EXPECT_NE(world.Find("InTwo"), nullptr);
    EXPECT_EQ(world.Find("Keeper"), &keeper);
    EXPECT_EQ(world.ActiveScene().Name(), "Two");
    EXPECT_FALSE(world.LoadScene("Missing"));
}

TEST_F(SceneGraphTest, ReparentingKeepsWorldPosition) {
    GameObject& a = world.CreateObject("A");
    a.transform().SetLocalPosition({10, 0});
    a.transform().SetLocalScale(2.0f);
    GameObject& b = world.CreateObject("B");
    b.transform().SetLocalPosition({14, 4});
    // Keeps the world position by solving for a new local one: (14 - 10) / 2 = 2, with a at x = 10
    // and scale 2.
    b.SetParent(&a);
    EXPECT_FLOAT_EQ(b.transform().Position().x, 14);
    EXPECT_FLOAT_EQ(b.transform().LocalPosition().x, 2);
    // The local x of 2 is kept, so the world x becomes 0 + 2 * 2 = 4.
    a.transform().SetLocalPosition({0, 0});
    EXPECT_FLOAT_EQ(b.transform().Position().x, 4);  // the cached world matrix follows the parent
}

TEST_F(SceneGraphTest, UpdateOrderIsTreeOrderPersistentFirst) {
    GameObject& first = world.CreateObject("First");
    first.AddComponent<Recorder>(&log, "1");
    first.CreateChild("Kid").AddComponent<Recorder>(&log, "1a");
    GameObject& second = world.CreateObject("Second");
    second.AddComponent<Recorder>(&log, "2");
    GameObject& persistent = world.CreateObject("Persistent");
    persistent.AddComponent<Recorder>(&log, "0");
    // Persistent was created last but updates first once it has moved to the kept scene; tree
    // order then puts Kid between First and Second.
    DontDestroyOnLoad(persistent);
    Frame();
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"0:update", "1:update", "1a:update", "2:update"}));
}

TEST_F(SceneGraphTest, PrefabAwakeSeesAllComponents) {
    struct Needs : Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = gameObject().GetComponentInChildren<Recorder>(true) != nullptr; }
    };
    Prefab prefab{"Thing", [this](GameObject& root) {
                      // Needs is added before the child exists, so sawSibling can be true only if
                      // Instantiate holds Awake back until the child has its Recorder.
                      root.AddComponent<Needs>();
                      root.CreateChild("Child").AddComponent<Recorder>(&log);
                  }};
    GameObject& made = Instantiate(prefab);
    EXPECT_TRUE(made.ActiveSelf());
    EXPECT_TRUE(made.GetComponent<Needs>()->sawSibling);
}

TEST_F(SceneGraphTest, EventListenersMayRemoveThemselvesAndDeadOwnersAreSkipped) {
    Event<int> event;
    int calls = 0;
    ConnectionId self = 0;
    // The id is known after AddListener returns, so the lambda captures self by reference and
    // reads it at Invoke time. Removing the entry from inside its own call must not upset the walk
    // over the remaining listeners.
    self = event.AddListener([&](int) {
        ++calls;
        event.RemoveListener(self);
    });
    GameObject& owner = world.CreateObject("Owner");
    event.AddListener(&owner, [&](int) { calls += 10; });
    event.AddOneShot([&](int) { calls += 100; });
    event.Invoke(1);
    EXPECT_EQ(calls, 111);
    world.DestroyImmediate(owner);
    event.Invoke(1);
    // Nothing is added: the first listener removed itself, the one-shot is spent, and the owned
    // one is skipped as its owner is gone.
    EXPECT_EQ(calls, 111);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

}  // namespace
}  // namespace gf
