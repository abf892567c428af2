/*
 * Plays sequences in 10 ms frames and checks what ran, in which order and on which frame. A test
 * builds a Sequence from tweens, intervals and callbacks, advances it with Frames, and then looks
 * at the shared event log, at the probe's value or at counters captured by the callbacks. The
 * later tests cover what happens to nested tweens when a target dies, something is killed, a tween
 * cannot be taken in, or the sequence is completed early.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/sequence_node.h"
#include "tween_fixture.h"

namespace gf {
namespace {

using SequenceTest = testing::TweenFixture;

struct SequenceCase {
    std::string name;
    // Gets the fixture as well as the sequence, because the marked tweens and callbacks write to
    // the fixture's log.
    std::function<void(SequenceTest&, Sequence&)> build;
    std::vector<std::string> events;  // "what@frame", 10 ms frames, in order
};

// A float tween that notes its start and end.
Tween Marked(SequenceTest& t, const std::string& name, float seconds) {
    // The name is captured by value because the callbacks run long after this function has
    // returned.
    return DoFloat(0, 1, seconds, [](float) {})
        .OnStart([&t, name] { t.log.push_back(name + ".start@" + std::to_string(t.FrameNo())); })
        .OnComplete([&t, name] { t.log.push_back(name + ".end@" + std::to_string(t.FrameNo())); });
}

std::function<void()> Mark(SequenceTest& t, const std::string& name) {
    return [&t, name] { t.log.push_back(name + "@" + std::to_string(t.FrameNo())); };
}

TEST_F(SequenceTest, ItemsStartAtTheirPlaceOnTheTimeline) {
    // A 0.1 s tween covers ten frames, so an item placed at time zero starts on frame 1 and ends
    // on frame 10. When one item ends where the next begins, both events fall on the same frame,
    // the end first.
    const std::vector<SequenceCase> cases = {
        {"append", [](SequenceTest& t, Sequence& s) { s.Append(Marked(t, "a", 0.1f)).Append(Marked(t, "b", 0.1f)); },
         {"a.start@1", "a.end@10", "b.start@10", "b.end@20", "seq@20"}},
        {"join", [](SequenceTest& t, Sequence& s) { s.Append(Marked(t, "a", 0.1f)).Join(Marked(t, "b", 0.05f)); },
         {"a.start@1", "b.start@1", "b.end@5", "a.end@10", "seq@10"}},
        {"join follows the last insert",
         [](SequenceTest& t, Sequence& s) {
             // Join uses the start of the item placed last, which is b at 0.03 s and not a at 0,
             // so c also runs from frame 3 to 5.
             s.Append(Marked(t, "a", 0.1f)).Insert(0.03f, Marked(t, "b", 0.02f)).Join(Marked(t, "c", 0.02f));
         },
         {"a.start@1", "b.start@3", "c.start@3", "b.end@5", "c.end@5", "a.end@10", "seq@10"}},
        {"insert", [](SequenceTest& t, Sequence& s) { s.Append(Marked(t, "a", 0.1f)).Insert(0.05f, Marked(t, "b", 0.1f)); },
         {"a.start@1", "b.start@5", "a.end@10", "b.end@15", "seq@15"}},
        {"interval then callback",
         [](SequenceTest& t, Sequence& s) { s.AppendInterval(0.05f).AppendCallback(Mark(t, "cb")).Append(Marked(t, "a", 0.1f)); },
         {"cb@5", "a.start@5", "a.end@15", "seq@15"}},
        {"prepended interval shifts everything",
         [](SequenceTest& t, Sequence& s) {
             // What is already placed moves by 0.03 s: the tween from 0 to 0.03 and the callback
             // from 0.1 to 0.13, giving frames 3 and 13.
             s.Append(Marked(t, "a", 0.1f)).AppendCallback(Mark(t, "cb")).PrependInterval(0.03f);
         },
         {"a.start@3", "a.end@13", "cb@13", "seq@13"}},
        {"callbacks at zero and inserted",
         [](SequenceTest& t, Sequence& s) {
             // The timeline starts on the first updated frame, so the callback at time zero is
             // logged on frame 1.
             s.InsertCallback(0, Mark(t, "zero")).AppendInterval(0.1f).InsertCallback(0.04f, Mark(t, "mid"));
         },
         {"zero@1", "mid@4", "seq@10"}},
        {"sequence delay", [](SequenceTest& t, Sequence& s) { s.Append(Marked(t, "a", 0.05f)).SetDelay(0.02f); },
         {"a.start@2", "a.end@7", "seq@7"}},
        {"tween delay inside", [](SequenceTest& t, Sequence& s) { s.Append(Marked(t, "a", 0.05f).SetDelay(0.02f)).AppendCallback(Mark(t, "cb")); },
         {"a.start@2", "a.end@7", "cb@7", "seq@7"}},
        {"nested sequence",
         [](SequenceTest& t, Sequence& s) {
             // The inner sequence starts at 0.02 s and lasts 0.03 s. Its own callback and the
             // outer one both fall on 0.05 s, and the inner one must come first.
             Sequence inner = Sequence::Create().Append(Marked(t, "i", 0.03f)).AppendCallback(Mark(t, "inner"));
             s.Append(Marked(t, "a", 0.02f)).Append(inner).AppendCallback(Mark(t, "outer"));
         },
         {"a.start@1", "a.end@2", "i.start@2", "i.end@5", "inner@5", "outer@5", "seq@5"}},
        {"empty", [](SequenceTest&, Sequence&) {}, {"seq@1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Frame numbers in the events count from here, so each case starts again at frame 1.
        base = engine.time().FrameCount();
        Sequence s = Sequence::Create();
        c.build(*this, s);
        s.OnComplete(Mark(*this, "seq"));
        // The longest case takes 20 frames, so 25 leave room for a late or repeated event to show
        // up in the log.
        Frames(25);
        EXPECT_EQ(log, c.events);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, TweensReadTheirStartWhenReached) {
    // At frame 15 the second tween is halfway from 10 to 20, which is 15. Had it read its start
    // when it was created, it would run from 0 and show 10. The joined scale is halfway from 1 to
    // 3.
    Sequence::Create().Append(ValueTween(10, 0.1f)).Append(ValueTween(20, 0.1f)).Join(DoScale(other.transform(), 3.0f, 0.1f).SetEase(Ease::Linear));
    Frames(15);
    EXPECT_NEAR(probe.value, 15.0f, 1e-4f);
    EXPECT_NEAR(other.transform().LocalScale().x, 2.0f, 1e-4f);
    Frames(5);
    EXPECT_EQ(probe.value, 20.0f);
}

struct LoopCase {
    std::string name;
    int loops;
    LoopType type;
    std::vector<std::pair<int, float>> checks;
    int callbacks;  // times the callback at 0.1 s fired
};

TEST_F(SequenceTest, LoopsReplayOrMirrorTheTimeline) {
    // One pass takes 20 frames. With Restart, frame 21 is one frame into the second pass and shows
    // 1. With Yoyo, frame 25 is five frames back from 20 and shows 15, and frame 33 shows 7. The
    // callback sits in the middle of a pass, so the endless case crosses it at frames 10, 30 and
    // 50.
    const std::vector<LoopCase> cases = {
        {"restart", 2, LoopType::Restart, {{15, 15}, {21, 1}, {35, 15}, {40, 20}}, 2},
        {"yoyo", 2, LoopType::Yoyo, {{15, 15}, {25, 15}, {33, 7}, {40, 0}}, 2},
        {"yoyo forever", -1, LoopType::Yoyo, {{45, 5}, {60, 20}, {65, 15}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probe.value = 0.0f;
        int callbacks = 0, frame = 0;
        Sequence s = Sequence::Create()
                         .Append(ValueTween(10, 0.1f))
                         .AppendCallback([&] { ++callbacks; })
                         .Append(ValueTween(20, 0.1f))
                         .SetLoops(c.loops, c.type);
        for (const auto& [at, value] : c.checks) {
            // The loop only moves forward, so the checks of a case must be listed by rising frame.
            while (frame < at) {
                ++frame;
                Frames(1);
            }
            EXPECT_NEAR(probe.value, value, 1e-4f) << "frame " << at;
        }
        EXPECT_EQ(callbacks, c.callbacks);
        // The endless case would not stop by itself, and its callback refers to a counter local to
        // this iteration.
        s.Kill();
    }
}

TEST_F(SequenceTest, AnEaseBendsTheWholeTimeline) {
    // The ease acts on the sequence's time: halfway through, 0.5^2 = 0.25 of the timeline has been
    // played, so the tween inside shows 2.5.
    Sequence::Create().Append(ValueTween(10, 0.1f)).SetEase(Ease::InQuad);
    Frames(5);
    EXPECT_NEAR(probe.value, 2.5f, 1e-3f);
    Frames(5);
    EXPECT_EQ(probe.value, 10.0f);
}

TEST_F(SequenceTest, NestedTweenWhoseTargetDiesIsDroppedAndTheRestPlaysOn) {
    int completes = 0;
    Sequence s = Sequence::Create()
                     .Append(ValueTween(10, 0.1f))
                     .Join(DoLocalMoveX(other.transform(), 10, 0.1f).SetEase(Ease::Linear))
                     .OnComplete([&] { ++completes; });
    Frames(3);
    Destroy(object);
    Frames(1);
    // The snapshot is taken one frame after the destroy call, so any later write to the dead
    // target would show. The joined tween must still reach 10 and the sequence complete once.
    const int writesAfter = writes;
    Frames(10);
    EXPECT_EQ(writes, writesAfter);
    EXPECT_EQ(other.transform().LocalPosition().x, 10.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, KillByTargetReachesInsideSequences) {
    Sequence s = Sequence::Create().Append(ValueTween(10, 0.1f)).Join(DoLocalMoveX(other.transform(), 10, 0.1f).SetEase(Ease::Linear));
    Frames(5);
    // The count covers the one matching tween inside and not the sequence around it. The probe
    // then stays at 5, its value on frame 5, while the joined tween plays to its end.
    EXPECT_EQ(Manager().KillByTarget(&probe), 1);
    Frames(5);
    EXPECT_NEAR(probe.value, 5.0f, 1e-4f);
    EXPECT_EQ(other.transform().LocalPosition().x, 10.0f);
    EXPECT_FALSE(s.IsActive());

    // Killing the sequence kills what is inside it.
    int kills = 0;
    Tween inner = ValueTween(0, 0.1f).OnKill([&] { ++kills; });
    Sequence outer = Sequence::Create().Append(inner);
    Frames(2);
    outer.Kill();
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(kills, 1);
}

TEST_F(SequenceTest, RefusesTweensItCannotOwn) {
    Tween running = ValueTween(10, 0.1f);
    Frames(1);
    Tween killed = DoFloat(0, 1, 1, [](float) {});
    killed.Kill();
    Tween forever = DoFloat(0, 1, 0.05f, [](float) {}).SetLoops(-1);
    Tween taken = DoFloat(0, 1, 0.05f, [](float) {});
    Sequence first = Sequence::Create().Append(taken);
    // In order: a tween that has already been updated, a dead one, one that belongs to another
    // sequence, an empty handle, and the only one that is accepted.
    Sequence s = Sequence::Create().Append(running).Append(killed).Append(taken).Append(TweenHandle{}).Append(forever);
    s.Append(s);
    auto* node = static_cast<SequenceNode*>(s.Node().get());
    EXPECT_EQ(node->ItemCount(), 1u);  // only `forever`, which plays once inside
    EXPECT_NEAR(s.Duration(), 0.05f, 1e-6f);
    Frames(1);
    s.AppendCallback([] {});  // too late: the sequence has started
    EXPECT_EQ(node->ItemCount(), 1u);
    Frames(10);
    EXPECT_TRUE(forever.IsComplete());
    // No cycles: a sequence cannot take in the sequence that holds it.
    Sequence inner = Sequence::Create();
    Sequence holder = Sequence::Create().Append(inner);
    inner.Append(holder);
    EXPECT_EQ(static_cast<SequenceNode*>(inner.Node().get())->ItemCount(), 0u);
    // Being refused must leave a tween as it was: running finishes by itself, and first still
    // plays the tween it owns.
    EXPECT_TRUE(running.IsComplete());
    EXPECT_TRUE(first.IsComplete());
}

TEST_F(SequenceTest, KillFromInsideACallbackStopsEverythingAfterIt) {
    std::vector<std::string> ran;
    // Declared before it is assigned because the callback captures it by reference and needs the
    // finished handle when it runs.
    Sequence s;
    s = Sequence::Create()
            .AppendInterval(0.05f)
            .AppendCallback([&] {
                ran.push_back("first");
                s.Kill();
            })
            .AppendCallback([&] { ran.push_back("second"); })
            .Append(ValueTween(10, 0.1f))
            .OnComplete([&] { ran.push_back("complete"); })
            .OnKill([&] { ran.push_back("killed"); });
    Frames(20);
    // The second callback sits at the same 0.05 s as the first, so the kill must take effect
    // within that frame. Only OnKill runs after it.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "killed"}));
    EXPECT_EQ(probe.value, 0.0f);

    // A tween that kills itself while updating does not complete either.
    int completes = 0;
    Tween t;
    // The update callback sees the value just written: on frame 5 it reads 5 and kills the tween,
    // so the value stays there.
    t = ValueTween(10, 0.1f).OnUpdate([&] {
        if (probe.value >= 5.0f) t.Kill();
    }).OnComplete([&] { ++completes; });
    Frames(20);
    EXPECT_NEAR(probe.value, 5.0f, 1e-4f);
    EXPECT_EQ(completes, 0);
}

TEST_F(SequenceTest, CompleteJumpsToTheEndFiringWhatItPasses) {
    int callbacks = 0;
    Sequence s = Sequence::Create().Append(ValueTween(10, 0.1f)).AppendCallback([&] { ++callbacks; }).Append(ValueTween(20, 0.1f));
    Frames(2);
    // Only 2 of 20 frames have been played, so this call must run the middle callback and bring
    // both tweens to their ends.
    s.Complete();
    EXPECT_EQ(probe.value, 20.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(s.IsComplete());

    // Forever-looping: the pass in progress is finished.
    probe.value = 0;
    Tween loop = ValueTween(10, 0.1f).SetLoops(-1, LoopType::Yoyo);
    // Frame 13 is three frames into the second pass, which runs backwards. Kill(true) finishes
    // that pass, so the value lands on 0 and not on 10.
    Frames(13);
    loop.Kill(true);
    EXPECT_EQ(probe.value, 0.0f);
}

}  // namespace
}  // namespace gf
