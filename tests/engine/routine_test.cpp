/*
 * Runs coroutine routines on a real engine in small fixed frames and checks when they resume,
 * nest, stop and free their frames. Routines append labels to a log, which the tests compare after
 * a counted number of frames, so the order of labels shows when each piece ran. StartRoutine runs
 * a routine to its first wait; later steps happen inside Frame calls. Destroying the owning
 * component or deactivating its object ends the routine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace gf {
namespace {

class Host : public Component {};

class FinishableOp : public AsyncOperation {
public:
    void Complete() { Finish(); }
};

class RoutineTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine: routine frames write to it when freed
    Engine engine;
    // Initialised from engine, so it must stay declared after it: members are built in declaration
    // order.
    Host& host = engine.world().CreateObject("Host").AddComponent<Host>();
    // 10 ms frames keep the arithmetic readable.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(int64_t{10'000});
    }
};

Routine Steps(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await NextFrame();
    log->push_back("frame");
    co_await WaitSeconds(0.05f);
    log->push_back("waited");
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
    host.StartRoutine(Steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame"}));
    // The 50 ms wait begins during the first frame, whose own 10 ms does not count, so it takes
    // five more frames to end.
    Frames(4);
    EXPECT_EQ(log.size(), 2u);  // 40 ms of 50
    Frames(1);
    EXPECT_EQ(log.back(), "waited");
}

TEST_F(RoutineTest, HalfSecondWaitWakesOnTheFrameThatReachesIt) {
    // 60 fps frames do not add up exactly in float; integer ticks must still wake on frame 30.
    int wokeAt = -1;
    int frame = 0;
    // Coroutine parameters are copied into the frame, but captures would stay in this temporary
    // lambda, which is gone after the statement; hence the pointers.
    host.StartRoutine([](int* woke, int* now) -> Routine {
        co_await WaitSeconds(0.5f);
        *woke = *now;
    }(&wokeAt, &frame));
    // 29 frames give 483,343 microseconds and 30 give 500,010, the first total to reach half a
    // second.
    for (frame = 1; frame <= 40 && wokeAt < 0; ++frame) engine.Frame(int64_t{16'667});
    EXPECT_EQ(wokeAt, 30);
}

Routine Child(std::vector<std::string>* log, bool wait) {
    log->push_back("child");
    if (wait) co_await NextFrame();
    log->push_back("child-done");
}

Routine Parent(std::vector<std::string>* log, bool wait) {
    co_await Child(log, wait);
    log->push_back("parent");
}

TEST_F(RoutineTest, ChildRoutinesResumeTheirParent) {
    host.StartRoutine(Parent(&log, false));
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child-done", "parent"}));
    log.clear();
    // The child's resume in the next frame carries straight on into the parent, with no extra
    // frame between them.
    host.StartRoutine(Parent(&log, true));
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child-done", "parent"}));
}

Routine Chain(int depth) {
    if (depth > 0) co_await Chain(depth - 1);
}

TEST_F(RoutineTest, LongChainsOfInstantChildrenDoNotGrowTheStack) {
    // All 20,001 routines start and finish within this call, as none waits for a frame, so none is
    // left to count afterwards.
    host.StartRoutine(Chain(20000));
    EXPECT_EQ(engine.routines().Count(), 0u);
}

// Holds a resource whose destructor records that the frame was freed.
struct Guard {
    std::vector<std::string>* log;
    // Runs when the coroutine frame is destroyed, even if the routine is stopped at a wait and
    // does not reach its end.
    ~Guard() { log->push_back("freed"); }
};

Routine Forever(std::vector<std::string>* log) {
    Guard g{log};
    while (true) co_await NextFrame();
}

TEST_F(RoutineTest, OwnerDestroyedMidWaitEndsTheRoutineCleanly) {
    GameObject& other = engine.world().CreateObject("Other");
    Host& owner = other.AddComponent<Host>();
    owner.StartRoutine(Forever(&log));
    Frames(2);
    Destroy(other);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"freed"}));
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    host.StartRoutine(Forever(&log));
    host.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"freed"}));
}

Routine StopsItself(Host* host, std::vector<std::string>* log) {
    Guard g{log};
    co_await NextFrame();
    host->StopAllRoutines();  // frame must survive until it suspends
    log->push_back("after-stop");
    co_await NextFrame();
    log->push_back("never");
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    host.StartRoutine(StopsItself(&host, &log));
    // The first frame runs past the stop to the next wait, where the frame is freed; two more
    // would reveal a resume that logs "never".
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after-stop", "freed"}));
}

TEST_F(RoutineTest, WaitsForConditionAsyncOperationAndEndOfFrame) {
    auto op = std::make_shared<FinishableOp>();
    bool flag = false;
    host.StartRoutine([](std::shared_ptr<FinishableOp> operation, bool* raised, std::vector<std::string>* out) -> Routine {
        co_await WaitFor(operation);
        out->push_back("op");
        co_await WaitUntil([raised] { return *raised; });
        out->push_back("flag");
        co_await EndOfFrame();
        out->push_back("eof");
    }(op, &flag, &log));
    Frames(2);
    EXPECT_TRUE(log.empty());
    op->Complete();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"op"}));
    flag = true;
    Frames(1);
    // The condition and the end-of-frame wait both resolve within the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"op", "flag", "eof"}));
}

TEST_F(RoutineTest, InvokeRunsLaterUnlessOwnerIsGone) {
    int calls = 0;
    host.Invoke([&] { ++calls; }, 0.1f);
    GameObject& other = engine.world().CreateObject("Other");
    // Adding 100 makes a wrong call visible: the owner goes after 50 ms of 100, so the total must
    // stay 1, not 101.
    other.AddComponent<Host>().Invoke([&] { calls += 100; }, 0.1f);
    Frames(5);
    Destroy(other);
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, GameTimeWaitsFollowTimeScaleRealTimeWaitsDoNot) {
    engine.time().SetTimeScale(0.0f);
    host.StartRoutine([](std::vector<std::string>* out) -> Routine {
        co_await WaitRealSeconds(0.05f);
        out->push_back("real");
        co_await WaitSeconds(0.05f);
        out->push_back("game");
    }(&log));
    // 100 ms of unscaled time ends the real wait, while the game wait gets none until the scale is
    // 1 again; six frames then give 60 ms.
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    engine.time().SetTimeScale(1.0f);
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

}  // namespace
}  // namespace gf
