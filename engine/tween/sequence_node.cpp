/*
 * Holds a sorted list of tweens and callbacks and, for each step of the timeline, moves the tweens
 * it touches and fires the callbacks it crosses. Editing methods check that the sequence has not
 * started, then go through Place, which keeps the order and the duration right. Render first bends
 * both ends of the step with the sequence's ease, then hands each tween a position relative to its
 * own start. Killed tweens stay in the list and are skipped, so the timing of the rest does not
 * shift.
 */
#include "engine/tween/sequence_node.h"

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace gf {

bool SequenceNode::CanEdit() const {
    if (IsStarted() || IsKilled()) {
        Log::Warning("Tween sequence: cannot add to a sequence that has started or was killed");
        return false;
    }
    return true;
}

// Besides checking, this claims the tween by setting its parent, so a true result must be followed
// by placing it.
bool SequenceNode::Accept(const std::shared_ptr<TweenNode>& tween) {
    if (!CanEdit()) return false;
    if (!tween) {
        Log::Warning("Tween sequence: an empty tween handle was added and skipped");
        return false;
    }
    if (tween.get() == this || tween->parent || tween->IsStarted() || tween->IsKilled()) {
        Log::Warning("Tween sequence: a tween that is running, killed or already in a sequence was skipped");
        return false;
    }
    // Climbs the chain of parents, since adding an ancestor would close a loop and make the
    // recursion through nested sequences endless.
    for (const TweenNode* up = parent; up; up = up->parent) {
        if (up == tween.get()) {
            Log::Warning("Tween sequence: a sequence cannot contain a sequence that holds it");
            return false;
        }
    }
    // An endless child would have no finite length to place on the timeline.
    if (tween->loops < 0) {
        Log::Warning("Tween sequence: a nested tween cannot loop forever; it plays once");
        tween->loops = 1;
    }
    tween->parent = this;
    return true;
}

// upper_bound finds the slot after items with an equal time, so those keep the order they were
// added. An item at 100 of length 50 stretches a duration of 120 to 150, but leaves one of 200
// alone.
void SequenceNode::Place(int64_t at, Item item) {
    item.at = at;
    m_duration = std::max(m_duration, at + item.length);
    auto it = std::upper_bound(m_items.begin(), m_items.end(), at,
                               [](int64_t t, const Item& i) { return t < i.at; });
    m_items.insert(it, std::move(item));
}

bool SequenceNode::Append(const std::shared_ptr<TweenNode>& tween) { return Insert(m_duration, tween); }

bool SequenceNode::Join(const std::shared_ptr<TweenNode>& tween) { return Insert(m_lastAt, tween); }

bool SequenceNode::Insert(int64_t at, const std::shared_ptr<TweenNode>& tween) {
    if (!Accept(tween)) return false;
    at = std::max<int64_t>(at, 0);
    Item item;
    item.tween = tween;
    // The length is copied now; loops or other options changed on the tween later would not move
    // the items after it.
    item.length = tween->TotalDuration();
    Place(at, std::move(item));
    m_lastAt = at;
    return true;
}

bool SequenceNode::AppendCallback(std::function<void()> callback) {
    return InsertCallback(m_duration, std::move(callback));
}

// A callback has no length and leaves m_lastAt alone, so a Join after it still lines up with the
// last tween.
bool SequenceNode::InsertCallback(int64_t at, std::function<void()> callback) {
    if (!CanEdit()) return false;
    Item item;
    item.callback = std::move(callback);
    Place(std::max<int64_t>(at, 0), std::move(item));
    return true;
}

bool SequenceNode::AppendInterval(int64_t interval) {
    if (!CanEdit()) return false;
    // An interval is not an item: it only pushes the end out, which is where the next Append goes.
    m_duration += std::max<int64_t>(interval, 0);
    return true;
}

bool SequenceNode::PrependInterval(int64_t interval) {
    if (!CanEdit()) return false;
    interval = std::max<int64_t>(interval, 0);
    // Shifting all items by the same amount keeps them sorted; m_lastAt has to shift too, or Join
    // would land too early.
    for (auto& item : m_items) item.at += interval;
    m_duration += interval;
    m_lastAt += interval;
    return true;
}

// Bends a position through the ease: with a duration of 1000 and InQuad, 500 becomes 250. The
// clamp holds curves that overshoot within the timeline.
int64_t SequenceNode::Map(int64_t position) const {
    if (ease == Ease::Linear || m_duration <= 0) return position;
    const float t = static_cast<float>(static_cast<double>(position) / static_cast<double>(m_duration));
    const auto mapped = static_cast<int64_t>(std::llround(static_cast<double>(EvaluateEase(ease, t)) * static_cast<double>(m_duration)));
    return std::clamp<int64_t>(mapped, 0, m_duration);
}

// Direction is judged after mapping, because an overshooting ease can run the timeline backwards
// while the sequence itself plays forwards.
void SequenceNode::Render(int64_t from, int64_t to, bool loopStart, bool fireCallbacks) {
    from = Map(from);
    to = Map(to);
    // Walk the items in the direction of travel so that, at a shared time, the later item wins
    // going forward and the earlier one wins going back (rewinding restores the first start values).
    const bool forward = to >= from;
    const size_t n = m_items.size();
    for (size_t step = 0; step < n; ++step) {
        // Tested on every pass, since a callback or nested tween run in this loop may kill the
        // sequence.
        if (IsKilled()) return;
        const size_t index = forward ? step : n - 1 - step;
        if (index >= m_items.size()) break;
        Item& item = m_items[index];
        if (item.tween) {
            const std::shared_ptr<TweenNode> tween = item.tween;  // a callback may drop the item's copy
            if (tween->IsKilled()) continue;
            const int64_t end = item.at + item.length;
            // A tween counts as touched even when the step runs past its end, so it gets its final
            // value. For one at 100 of length 50, a step from 140 to 200 sends it to 50, and a
            // step from 160 to 200 skips it.
            const bool touched = forward ? (item.at <= to && end >= from) : (item.at <= from && end >= to);
            if (!touched) continue;
            tween->GoTo(std::clamp<int64_t>(to - item.at, 0, item.length), fireCallbacks);
        } else if (fireCallbacks && item.callback) {
            // The starting edge is left out so that a callback fires once: at 100 it fires in the
            // step 90 to 100 and not in 100 to 110. loopStart lets the edge in, or a callback at
            // time 0 would never fire going forward.
            const bool crossed = forward ? ((from < item.at && item.at <= to) || (loopStart && item.at == from))
                                         : ((to <= item.at && item.at < from) || (loopStart && item.at == from));
            if (crossed) Fire(item.callback, true);
        }
    }
}

void SequenceNode::Kill() {
    if (IsKilled()) return;
    for (auto& item : m_items)
        if (item.tween) item.tween->Kill();
    TweenNode::Kill();
}

void SequenceNode::KillSilently() {
    for (auto& item : m_items)
        if (item.tween) item.tween->KillSilently();
    TweenNode::KillSilently();
}

// A nested sequence that itself has the target is killed whole and counts as one; otherwise its
// own children are searched.
int SequenceNode::KillChildrenWithTarget(const Object* target) {
    int killed = 0;
    for (auto& item : m_items) {
        if (!item.tween || item.tween->IsKilled()) continue;
        if (item.tween->HasTarget(target)) {
            item.tween->Kill();
            ++killed;
        } else if (auto* nested = dynamic_cast<SequenceNode*>(item.tween.get())) {
            killed += nested->KillChildrenWithTarget(target);
        }
    }
    return killed;
}

}  // namespace gf
