/*
 * Drives the scene graph, routines and service hooks through each frame on one clock. Frame
 * advances time first, so everything after it reads the same step, and flushes destroyed objects
 * and pending scene loads only after the last routine tick. Teardown notifies quit once, then
 * clears the world and routines while services still exist.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/core_log.h"

namespace gf {

Engine* Engine::s_current = nullptr;

Engine::Engine() {
    if (s_current) CoreLog(CoreLogLevel::Warning, "A second engine replaces the current one");
    s_current = this;
}

Engine::~Engine() {
    Shutdown();
    m_world.Clear();
    m_routines.Clear();
    // Services go in reverse order of installation.
    m_hooks.clear();
    while (!m_owned.empty()) m_owned.pop_back();
    m_servicesByType.clear();
    if (s_current == this) s_current = nullptr;
}

Engine& Engine::Current() {
    if (!s_current) {
        CoreLog(CoreLogLevel::Error, "No engine is running");
        std::abort();
    }
    return *s_current;
}

void Engine::InsertHooks(EngineService* service, int order) {
    // upper_bound lands after equal orders, so adding 100 to 0, 100, 200 puts the new service
    // third.
    auto it = std::upper_bound(m_hooks.begin(), m_hooks.end(), order,
                               [](int o, const std::pair<int, EngineService*>& h) { return o < h.first; });
    m_hooks.insert(it, {order, service});
}

void Engine::Frame(int64_t realDeltaTicks) {
    m_inFrame = true;
    m_time.Advance(realDeltaTicks);
    // Walking a copy lets a hook add a service without invalidating the loops; the newcomer's
    // frame hooks first run next frame.
    const auto hooks = m_hooks;
    for (auto& [order, s] : hooks) s->OnBeginFrame();
    m_world.RunStarts();
    m_world.RunUpdates();
    m_routines.Tick();
    // A second pass, so components added by updates or routines can start before late updates.
    m_world.RunStarts();
    m_world.RunLateUpdates();
    for (auto& [order, s] : hooks) s->OnAfterUpdate();
    for (auto& [order, s] : hooks) s->OnRender();
    m_routines.TickEndOfFrame();
    m_world.FlushDestroyed();
    m_world.ApplyPendingSceneLoad();
    for (auto& [order, s] : hooks) s->OnEndFrame();
    m_inFrame = false;
}

int64_t Engine::TicksUntilNextWake() const {
    int64_t soonest = std::min(m_time.WakeRequested(), m_routines.TicksUntilReady());
    for (const auto& [order, s] : m_hooks) soonest = std::min(soonest, s->TicksUntilChange());
    return soonest;
}

void Engine::SetPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    m_world.NotifyPause(paused);
    const auto hooks = m_hooks;
    for (auto& [order, s] : hooks) s->OnPause(paused);
}

void Engine::RequestQuit(int exitCode) {
    // The first request fixes the code: RequestQuit(2) followed by RequestQuit(0) leaves 2.
    if (!m_quitRequested) m_exitCode = exitCode;
    m_quitRequested = true;
}

void Engine::Shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    m_world.NotifyQuit();
    const auto hooks = m_hooks;
    for (auto& [order, s] : hooks) s->OnQuit();
}

}  // namespace gf
