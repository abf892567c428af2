/*
 * Handles enabling and routines for components attached to scene objects. Enabling runs the paired
 * hooks only when the object is active and awake, and routine calls are passed to the engine with
 * the component as owner. Stopping and querying also work when no engine exists.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"

#include <typeinfo>

#include "engine/core/core_log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_name.h"
#include "engine/core/routine.h"

namespace gf {

// Numbers types from 0 in the order they are first asked for. Component::As() uses the number as a
// bit position in two 64-bit masks, so types numbered 64 and up fall back to a plain dynamic_cast.
int detail::NextCastSlot() {
    static int next = 0;
    return next++;
}

Component::~Component() {
    if (Engine* e = Engine::Instance()) e->routines().StopAll(*this);
}

Transform& Component::transform() const { return m_gameObject->transform(); }

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->ActiveInHierarchy() && !m_destroyRequested;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    World::ActivationChanged();
    // On an inactive object, or before Awake, only the flag changes and no hook runs here.
    if (!m_gameObject || !m_gameObject->ActiveInHierarchy() || !m_awoken) return;
    if (enabled && !m_enabledCalled) {
        // Set before the hook runs, so an OnEnable that disables its own component gets the
        // matching OnDisable.
        m_enabledCalled = true;
        OnEnable();
    } else if (!enabled && m_enabledCalled) {
        m_enabledCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!m_gameObject || !m_gameObject->ActiveInHierarchy() || m_destroyRequested) {
        CoreLog(CoreLogLevel::Warning, "Routine not started: '" + (m_gameObject ? m_gameObject->Name() : std::string("?")) +
                                           "' is inactive");
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine* e = Engine::Instance()) e->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::Instance()) e->routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    Engine* e = Engine::Instance();
    return e && e->routines().IsRunning(handle);
}

namespace {
// Both parameters are taken by value because the coroutine outlives the call; its frame keeps the
// copies through the wait.
Routine InvokeAfter(std::function<void()> fn, float seconds) {
    co_await WaitSeconds(seconds);
    fn();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> fn, float seconds) {
    return StartRoutine(InvokeAfter(std::move(fn), seconds));
}

std::string Component::TypeName() const { return PlainTypeName(typeid(*this)); }

}  // namespace gf
