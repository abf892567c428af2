/*
 * Moves a tween along its timeline in ticks and has the subclass draw each stretch through Render.
 * GoTo clamps the position, then sends zero-length loops to MoveZeroLength and the rest through
 * MoveTo into WalkForward or WalkBackward, which stop at each loop end. These share m_position,
 * the time on the timeline, and m_drawn, the place inside a loop last rendered. Callbacks may kill
 * the tween, so m_killed is tested again after each one that has work following it.
 */
#include "engine/tween/tween_node.h"

#include <algorithm>

namespace gf {
namespace {
// A tiny loop and a long stall could mean millions of passes in one step; beyond this many, whole
// pairs of passes are skipped (pairs keep a yoyo facing the same way).
constexpr int64_t kMaxPassesPerStep = 1000;
}  // namespace

void TweenNode::SetOwner(Object* owner) {
    // The object reference is cleared first, so an owner that is neither a component nor a game
    // object leaves no earlier object behind as a target.
    m_owner = WeakRef<Object>(owner);
    m_ownerObject.Reset();
    if (auto* component = dynamic_cast<Component*>(owner)) {
        m_ownerObject = WeakRef<GameObject>(&component->gameObject());
    } else if (auto* object = dynamic_cast<GameObject*>(owner)) {
        m_ownerObject = WeakRef<GameObject>(object);
    }
}

bool TweenNode::HasTarget(const Object* target) const {
    // Without this test a null target would match an owner reference that is empty or whose object
    // is gone.
    if (!target) return false;
    if (Object* o = m_owner.Get(); o == target) return true;
    if (GameObject* o = m_ownerObject.Get(); o == target) return true;
    return false;
}

int64_t TweenNode::TotalDuration() const {
    const int64_t count = LoopCount();
    if (count < 0) return -1;
    // With a delay of 10, loops of 100 ticks and 3 loops this gives 310.
    return delay + LoopDuration() * count;
}

TweenNode::Place TweenNode::PlaceOf(int64_t position) const {
    const int64_t d = LoopDuration();
    const int64_t q = std::max<int64_t>(position - delay, 0);
    if (d <= 0) return {};
    Place place{q / d, q % d};
    const int64_t count = LoopCount();
    // A boundary belongs to the next pass, except at the very end. With delay 10, duration 100 and
    // 3 loops, position 110 is pass 1 at 0, but position 310 would be pass 3, so it becomes pass 2
    // at 100.
    if (count >= 0 && place.loop >= count) place = {count - 1, d};
    return place;
}

int64_t TweenNode::Effective(int64_t loop, int64_t local) const {
    // Odd yoyo passes run backwards: with a duration of 100, local 30 in pass 1 is drawn at 70.
    if (loopType == LoopType::Yoyo && (loop % 2) == 1) return LoopDuration() - local;
    return local;
}

void TweenNode::Fire(const std::function<void()>& fn, bool fireCallbacks) const {
    // Nothing of a killed tween runs any more, even when the kill came from a callback mid-walk.
    if (!fireCallbacks || !fn || m_killed) return;
    // A copy: the callback may replace or clear the very function that is running.
    auto call = fn;
    call();
}

void TweenNode::GoTo(int64_t position, bool fireCallbacks) {
    if (m_killed) return;
    if (OwnerGone()) {
        KillSilently();
        return;
    }
    position = std::max<int64_t>(position, 0);
    const int64_t total = TotalDuration();
    if (total >= 0) position = std::min(position, total);
    // A tween not yet started must go on even at an unchanged position, or one without a delay
    // could not start at position 0.
    if (m_started && position == m_position) return;
    if (LoopDuration() <= 0) {
        MoveZeroLength(position, fireCallbacks);
        return;
    }
    MoveTo(position, PlaceOf(position), fireCallbacks);
}

void TweenNode::MoveZeroLength(int64_t position, bool fireCallbacks) {
    const bool wasStarted = m_started;
    // Set before Render, because ZeroLengthAtEnd reads it to choose between the start and the end
    // value.
    m_position = position;
    if (position >= delay) {
        if (!wasStarted) {
            m_started = true;
            OnFirstStart();
            if (m_killed) return;
            Fire(onStart, fireCallbacks);
            if (m_killed) return;
        }
        if (m_complete) return;
        // Zero length ends at once, however many loops were asked for.
        Render(0, 0, true, fireCallbacks);
        if (m_killed) return;
        Fire(onUpdate, fireCallbacks);
        if (m_killed) return;
        m_completedLoops = static_cast<int>(std::max<int64_t>(LoopCount(), 1));
        Fire(onStepComplete, fireCallbacks);
        if (m_killed) return;
        m_complete = true;
        Fire(onComplete, fireCallbacks);
    } else if (wasStarted) {
        // Going back before the delay draws the start value and lets the tween complete again.
        // m_started stays true, so onStart does not run a second time.
        m_complete = false;
        m_completedLoops = 0;
        Render(0, 0, false, fireCallbacks);
        Fire(onUpdate, fireCallbacks);
    }
}

void TweenNode::MoveTo(int64_t position, Place to, bool fireCallbacks) {
    // Must be read before m_position is overwritten below.
    const Place from = PlaceOf(m_position);
    const bool fresh = !m_started;
    const int64_t oldPosition = m_position;
    m_position = position;
    if (fresh) {
        if (position < delay) return;  // still waiting out the delay
        m_started = true;
        OnFirstStart();
        if (m_killed) return;
        Fire(onStart, fireCallbacks);
        if (m_killed) return;
        m_drawn = 0;
        // The first walk begins at pass 0, so a long first step still crosses each loop end on its
        // way.
        WalkForward({}, to, true, fireCallbacks);
        return;
    }
    if (position >= oldPosition) {
        WalkForward(from, to, false, fireCallbacks);
    } else {
        WalkBackward(from, to, fireCallbacks);
    }
}

void TweenNode::WalkForward(Place from, Place to, bool loopStart, bool fireCallbacks) {
    const int64_t d = LoopDuration();
    bool start = loopStart;
    if (to.loop - from.loop > kMaxPassesPerStep) {
        // Leaves two or three loop ends to walk. From pass 0 to 5001 the skip is 4998, an even
        // number, and the skipped passes fire no onStepComplete.
        const int64_t skip = (to.loop - from.loop - 2) & ~int64_t{1};
        from.loop += skip;
    }
    for (int64_t k = from.loop; k < to.loop; ++k) {
        const int64_t end = Effective(k, d);
        Render(m_drawn, end, start, fireCallbacks);
        if (m_killed) return;
        m_drawn = end;
        start = false;
        // Passes are counted in 64 bits but reported as an int, so the count stops at INT32_MAX.
        m_completedLoops = static_cast<int>(std::min<int64_t>(k + 1, INT32_MAX));
        Fire(onStepComplete, fireCallbacks);
        if (m_killed) return;
        if (loopType == LoopType::Restart) {
            Render(m_drawn, 0, false, false);  // rewind quietly, the next pass starts over
            m_drawn = 0;
            start = true;
        }
    }
    const int64_t target = Effective(to.loop, to.local);
    Render(m_drawn, target, start, fireCallbacks);
    if (m_killed) return;
    m_drawn = target;
    Fire(onUpdate, fireCallbacks);
    if (m_killed) return;
    const int64_t total = TotalDuration();
    // PlaceOf keeps the end inside the last pass, so the loop above never crosses that one. With 3
    // loops it reports two steps and the third is reported here, just before onComplete.
    if (total >= 0 && m_position >= total && !m_complete) {
        m_completedLoops = static_cast<int>(LoopCount());
        Fire(onStepComplete, fireCallbacks);
        if (m_killed) return;
        m_complete = true;
        Fire(onComplete, fireCallbacks);
    } else {
        m_completedLoops = static_cast<int>(std::min<int64_t>(to.loop, INT32_MAX));
    }
}

void TweenNode::WalkBackward(Place from, Place to, bool fireCallbacks) {
    const int64_t d = LoopDuration();
    // Cleared so that a later walk forward can complete again. Walking back fires onUpdate once at
    // the end and no onStepComplete.
    m_complete = false;
    bool start = false;
    for (int64_t k = from.loop; k > to.loop; --k) {
        const int64_t begin = Effective(k, 0);
        Render(m_drawn, begin, start, fireCallbacks);
        if (m_killed) return;
        m_drawn = begin;
        start = false;
        if (loopType == LoopType::Restart) {
            Render(m_drawn, d, false, false);  // the previous pass, seen from its end
            m_drawn = d;
            start = true;
        }
    }
    const int64_t target = Effective(to.loop, to.local);
    Render(m_drawn, target, start, fireCallbacks);
    if (m_killed) return;
    m_drawn = target;
    m_completedLoops = static_cast<int>(std::min<int64_t>(to.loop, INT32_MAX));
    Fire(onUpdate, fireCallbacks);
}

void TweenNode::Complete() {
    if (!IsActive()) return;
    if (OwnerGone()) {
        KillSilently();
        return;
    }
    const int64_t total = TotalDuration();
    if (total >= 0) {
        GoTo(total, true);
        return;
    }
    // Forever-looping: finish the pass in progress and call that the end.
    const int64_t d = LoopDuration();
    if (d <= 0) {
        MoveZeroLength(std::max(m_position, delay), true);
        return;
    }
    const Place here = PlaceOf(std::max(m_position, delay));
    // Stops one tick short, since the boundary itself would already be the next pass. At position
    // 250 with no delay and loops of 100 this is 299, and the end of pass 2 is then drawn
    // directly.
    const int64_t end = delay + (here.loop + 1) * d - 1;
    if (end > m_position || !m_started) GoTo(end, true);
    if (m_killed) return;
    const int64_t finalPos = Effective(here.loop, d);
    Render(m_drawn, finalPos, false, true);
    m_drawn = finalPos;
    Fire(onUpdate, true);
    if (m_killed) return;
    m_completedLoops = static_cast<int>(std::min<int64_t>(here.loop + 1, INT32_MAX));
    Fire(onStepComplete, true);
    if (m_killed) return;
    m_complete = true;
    Fire(onComplete, true);
}

void TweenNode::Kill() {
    if (m_killed) return;
    // Set before the callback, so a Kill from inside onKill returns at once. Fire refuses killed
    // tweens, which is why onKill is called directly.
    m_killed = true;
    if (onKill) {
        auto call = onKill;
        call();
    }
}

// With the flag set, a later call to the base Kill returns early and onKill never runs.
void TweenNode::KillSilently() { m_killed = true; }

}  // namespace gf
