#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace gf {

enum class LoopType { Restart, Yoyo };

// No id, a number or a name.
using TweenId = std::variant<std::monostate, int64_t, std::string>;

class SequenceNode;

// The timeline shared by value tweens and sequences: a delay, then `loops` passes of one loop's
// duration, in integer ticks so that the same steps always give the same values. Subclasses only
// draw a position inside one loop; walking across loop ends, yoyo turns, completion and callbacks
// happens here.
class TweenNode {
public:
    virtual ~TweenNode() = default;

    // Options (set before the tween starts).
    int64_t delay = 0;
    int loops = 1;  // -1 repeats forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    TweenId id;
    bool unscaled = false;
    bool paused = false;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // Manager bookkeeping.
    SequenceNode* parent = nullptr;
    uint64_t addedFrame = 0;

    // The object whose life bounds this tween: once it is destroyed the tween ends without touching
    // it again and without any callback. A component owner also makes its object a target.
    void SetOwner(Object* owner);
    bool HasOwner() const { return m_owner.IsSet(); }
    bool OwnerGone() const { return m_owner.IsSet() && !m_owner; }
    bool HasTarget(const Object* target) const;

    virtual int64_t LoopDuration() const = 0;
    // Delay plus every loop; -1 when it loops forever.
    int64_t TotalDuration() const;
    int64_t Position() const { return m_position; }
    int CompletedLoops() const { return m_completedLoops; }
    bool IsStarted() const { return m_started; }
    bool IsComplete() const { return m_complete; }
    bool IsKilled() const { return m_killed; }
    bool IsActive() const { return !m_killed && !m_complete; }

    // Moves the timeline to `position` ticks (forward or back) and draws it there.
    void GoTo(int64_t position, bool fireCallbacks);
    void Advance(int64_t ticks) { GoTo(m_position + ticks, true); }
    // Jumps to the end (of the current loop when it loops forever) with every callback.
    void Complete();
    // Ends the tween where it stands; OnKill runs once.
    virtual void Kill();
    // Ends it with no callback at all (its owner is gone).
    virtual void KillSilently();
    // A From tween reads the current value as its end and jumps to its start now.
    virtual bool MakeFrom() { return false; }
    virtual void SetRelative(bool /*relative*/) {}

protected:
    // First time the delay has passed: value tweens read their start here.
    virtual void OnFirstStart() {}
    // Draws the loop between effective positions (0..LoopDuration, already mirrored for yoyo).
    // `loopStart` is true on the first drawing of a pass that did not come continuously from the last.
    virtual void Render(int64_t from, int64_t to, bool loopStart, bool fireCallbacks) = 0;
    void Fire(const std::function<void()>& fn, bool fireCallbacks) const;
    // For zero-length loops, whose start and end share position 0: true once the delay has passed.
    bool ZeroLengthAtEnd() const { return m_started && m_position >= delay; }

private:
    struct Place {
        int64_t loop = 0;
        int64_t local = 0;
    };
    Place PlaceOf(int64_t position) const;
    int64_t Effective(int64_t loop, int64_t local) const;
    // Moves from the current place to `to`; `position` is what the timeline then reads.
    void MoveTo(int64_t position, Place to, bool fireCallbacks);
    void MoveZeroLength(int64_t position, bool fireCallbacks);
    void WalkForward(Place from, Place to, bool loopStart, bool fireCallbacks);
    void WalkBackward(Place from, Place to, bool fireCallbacks);
    int64_t LoopCount() const { return loops < 0 ? -1 : (loops == 0 ? 1 : loops); }

    WeakRef<Object> m_owner;
    WeakRef<GameObject> m_ownerObject;
    int64_t m_position = 0;
    int64_t m_drawn = 0;  // effective position last drawn
    int m_completedLoops = 0;
    bool m_started = false;
    bool m_complete = false;
    bool m_killed = false;
};

}  // namespace gf
