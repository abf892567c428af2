#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace gf {

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, EndOfFrame, Condition, Async };
    Kind kind = Kind::None;
    int64_t until = 0;        // GameTime / RealTime: tick (microseconds) to reach
    uint64_t frame = 0;       // frame in which the wait started
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
};

// A resumable routine written as a C++20 coroutine:
//     Routine Blink() { while (true) { Toggle(); co_await WaitSeconds(0.5f); } }
// Started with Component::StartRoutine; another routine may co_await it as a child.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // the child routine being awaited, if any
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it as a child: the parent continues when the child finishes. A child
    // that finishes without waiting lets the parent continue at once (no stack growth through chains).
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// Awaitables. Time is counted in whole microseconds so waits do not drift.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

WaitAwaiter WaitSeconds(float seconds);      // game time (scaled)
WaitAwaiter WaitRealSeconds(float seconds);  // unscaled
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter WaitUntil(std::function<bool()> condition);
WaitAwaiter WaitWhile(std::function<bool()> condition);
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);

class FrameTime;

// Owns running routines and advances them once per frame (and once more at the end of the frame for
// EndOfFrame waits).
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameTime& time) : m_time(time) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;
    // Real microseconds until the first waiting routine can go on: 0 for one that looks every frame
    // (a condition, the next frame), kNoWake with none waiting.
    int64_t TicksUntilReady() const;

    void Tick();             // after the Update pass
    void TickEndOfFrame();   // after drawing
    void Clear();

private:
    struct Entry {
        uint64_t id = 0;
        Routine::Handle top;
        const Component* owner = nullptr;
        WeakRef<Component> ownerRef;
        bool cancelled = false;
    };

    bool Ready(const RoutineWait& wait, bool endOfFramePass) const;
    // Resumes the entry's innermost routine and then any parents whose children finished.
    void Advance(Entry& entry, bool endOfFramePass);
    void Compact();

    const FrameTime& m_time;
    std::vector<std::unique_ptr<Entry>> m_entries;
    uint64_t m_nextId = 0;
    int m_running = 0;  // nesting depth of Advance; destruction of frames waits until it is 0
};

}  // namespace gf
