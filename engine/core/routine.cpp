/*
 * Runs coroutines on behalf of components, resuming each when the wait stored in its promise is
 * over. A wait function fills a RoutineWait, co_await moves it into the promise, and Tick or
 * TickEndOfFrame tests it through Ready. Awaited routines form a chain of child and parent links,
 * of which only the innermost is waiting. Stopping merely marks an entry, and Compact destroys the
 * frames once no routine is executing.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/core_log.h"
#include "engine/core/engine.h"
#include "engine/core/frame_time.h"

namespace gf {

// Returning normally takes the coroutine to its final suspend point, so it counts as done and a
// waiting parent carries on as after a normal finish.
void Routine::promise_type::unhandled_exception() {
    // Game code does not throw through a frame; if something does, report it and end this routine.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        CoreLog(CoreLogLevel::Error, std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        CoreLog(CoreLogLevel::Error, "Routine ended by an unknown exception");
    }
}

bool Routine::await_suspend(Handle parent) {
    parent.promise().child = m_handle;
    m_handle.promise().parent = parent;
    m_handle.resume();
    if (m_handle.done()) {
        // The link must go before the parent resumes, or the search for the innermost routine
        // would step into a finished frame.
        parent.promise().child = {};
        return false;  // finished without waiting: the parent goes straight on
    }
    return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    // Stamped when co_await suspends, whereas a timed wait's deadline was already fixed when the
    // awaiter was created.
    wait.frame = Engine::Instance() ? Engine::Instance()->time().FrameCount() : 0;
    h.promise().wait = std::move(wait);
}

namespace {
int64_t NowGame() { return Engine::Instance() ? Engine::Instance()->time().GameTicks() : 0; }
int64_t NowReal() { return Engine::Instance() ? Engine::Instance()->time().RealTicks() : 0; }
}  // namespace

WaitAwaiter WaitSeconds(float seconds) {
    WaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::GameTime;
    // An absolute tick: 0.5 seconds requested at tick 2,000,000 gives 2,500,000.
    a.wait.until = NowGame() + SecondsToTicks(seconds);
    return a;
}

WaitAwaiter WaitRealSeconds(float seconds) {
    WaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::RealTime;
    a.wait.until = NowReal() + SecondsToTicks(seconds);
    return a;
}

WaitAwaiter NextFrame() {
    WaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::NextFrame;
    return a;
}

WaitAwaiter EndOfFrame() {
    WaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::EndOfFrame;
    return a;
}

// Suspends even if the condition already holds; it is then tested at each Tick until true.
WaitAwaiter WaitUntil(std::function<bool()> condition) {
    WaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::Condition;
    a.wait.condition = std::move(condition);
    return a;
}

WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    WaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::Async;
    // Sharing ownership keeps the operation alive for as long as the routine waits on it.
    a.wait.operation = std::move(operation);
    return a;
}

// Coroutine handles do not free their frames, so suspended ones must be destroyed explicitly.
RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->id = ++m_nextId;
    // Ownership of the frame passes to the entry here; from now on Compact destroys it.
    entry->top = routine.Release();
    entry->owner = &owner;
    entry->ownerRef = WeakRef<Component>(owner);
    Entry& ref = *entry;
    m_entries.push_back(std::move(entry));
    // Copied out first, because a routine that finishes at once has its entry freed by Compact
    // below.
    const RoutineHandle handle{ref.id};
    // Like a plain call, the routine runs at once up to its first wait.
    Advance(ref, false);
    Compact();
    return handle;
}

// An unknown or finished id has no effect. A routine may stop itself: its frame then survives
// until the Compact after the current pass.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : m_entries)
        if (e->id == handle.id) e->cancelled = true;
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    bool any = false;
    for (auto& e : m_entries)
        if (e->owner == &owner && !e->cancelled) {
            e->cancelled = true;
            any = true;
        }
    if (any) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : m_entries)
        if (e->id == handle.id) return !e->cancelled && e->top && !e->top.done();
    return false;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [](const auto& e) { return !e->cancelled && e->top && !e->top.done(); }));
}

int64_t RoutineScheduler::TicksUntilReady() const {
    using K = RoutineWait::Kind;
    int64_t soonest = kNoWake;
    for (const auto& e : m_entries) {
        if (e->cancelled || !e->top || e->top.done()) continue;
        Routine::Handle leaf = e->top;
        while (leaf.promise().child) leaf = leaf.promise().child;
        const RoutineWait& wait = leaf.promise().wait;
        int64_t ticks = 0;
        if (wait.kind == K::RealTime) {
            ticks = wait.until - m_time.RealTicks();
        } else if (wait.kind == K::GameTime) {
            // Game time stands still at a scale of 0: only something else can move it on.
            const float scale = m_time.TimeScale();
            // Converts game ticks to real ones: 1,000,000 remaining at scale 0.5 take 2,000,000.
            ticks = scale > 0 ? static_cast<int64_t>(static_cast<double>(wait.until - m_time.GameTicks()) / scale)
                              : kNoWake;
        }
        // Overdue waits count as 0, as do the untimed kinds, which leave ticks at its initial
        // value.
        soonest = std::min(soonest, std::max<int64_t>(ticks, 0));
        if (soonest == 0) break;
    }
    return soonest;
}

bool RoutineScheduler::Ready(const RoutineWait& wait, bool endOfFramePass) const {
    using K = RoutineWait::Kind;
    if (endOfFramePass) return wait.kind == K::EndOfFrame;
    switch (wait.kind) {
        case K::None: return true;
        case K::NextFrame: return m_time.FrameCount() > wait.frame;
        // The frame test keeps a zero-length wait begun in this frame from ending in the same
        // frame's Tick.
        case K::GameTime: return m_time.GameTicks() >= wait.until && m_time.FrameCount() > wait.frame;
        case K::RealTime: return m_time.RealTicks() >= wait.until && m_time.FrameCount() > wait.frame;
        case K::EndOfFrame: return false;
        // A missing condition counts as met, so the routine cannot hang on it.
        case K::Condition: return !wait.condition || wait.condition();
        case K::Async: return !wait.operation || wait.operation->IsDone();
    }
    return false;
}

void RoutineScheduler::Advance(Entry& entry, bool endOfFramePass) {
    if (entry.cancelled || !entry.top || entry.top.done()) return;
    // The owner was destroyed without stopping its routines; marking the entry leaves the freeing
    // to Compact.
    if (!entry.ownerRef) {
        entry.cancelled = true;
        return;
    }
    Routine::Handle leaf = entry.top;
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (!Ready(leaf.promise().wait, endOfFramePass)) return;

    ++m_running;
    // Must precede the resume, which stores the next wait in this same field. It also releases the
    // old condition and operation.
    leaf.promise().wait = RoutineWait{};
    leaf.resume();
    // A finished child hands control back to its parent in the same frame.
    while (!entry.cancelled && leaf.done() && leaf != entry.top) {
        Routine::Handle parent = leaf.promise().parent;
        parent.promise().child = {};
        leaf = parent;
        leaf.resume();  // destroys the finished child as the awaiting expression ends
    }
    --m_running;
}

void RoutineScheduler::Compact() {
    if (m_running > 0) return;  // never free a frame that is executing
    // Destroying the top frame is enough: a child awaited as a temporary or local lives in its
    // parent's frame and goes with it.
    std::vector<std::unique_ptr<Entry>> dead;
    // Stable, so the surviving routines keep running in the order they were started.
    auto it = std::stable_partition(m_entries.begin(), m_entries.end(), [](const std::unique_ptr<Entry>& e) {
        return !(e->cancelled || !e->top || e->top.done());
    });
    for (auto i = it; i != m_entries.end(); ++i) dead.push_back(std::move(*i));
    m_entries.erase(it, m_entries.end());
    // Destroying a frame runs destructors of its locals, which may stop other routines: that only
    // marks entries, so the list stays consistent.
    for (auto& e : dead)
        if (e->top) e->top.destroy();
}

void RoutineScheduler::Tick() {
    // Index loop: routines started during the tick are appended and already ran their first part.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count && i < m_entries.size(); ++i) {
        Entry* e = m_entries[i].get();
        Advance(*e, false);
    }
    // Finished entries stay in place during the loop and are removed together here, which keeps
    // the indices valid.
    Compact();
}

// Each entry is advanced at most once per pass, so a routine that awaits EndOfFrame again
// continues in the next frame's pass.
void RoutineScheduler::TickEndOfFrame() {
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count && i < m_entries.size(); ++i) Advance(*m_entries[i], true);
    Compact();
}

void RoutineScheduler::Clear() {
    // With everything marked first, Compact empties the list before it destroys any frame, so
    // destructors that stop routines find nothing left.
    for (auto& e : m_entries) e->cancelled = true;
    const int running = m_running;
    m_running = 0;
    Compact();
    m_running = running;
}

}  // namespace gf
