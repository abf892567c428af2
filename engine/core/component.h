#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/object.h"

namespace gf {

class GameObject;
class Transform;
class Routine;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Behaviour attached to a scene object. Hook order: Awake (created, once, when the object is first
// active) -> OnEnable -> Start (once, before the first Update) -> Update/LateUpdate each frame ->
// OnDisable -> OnDestroy. Destruction is deferred to the end of the frame.
namespace detail {
int NextCastSlot();
template <class T>
int CastSlot() {
    static const int slot = NextCastSlot();
    return slot;
}
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsStarted() const { return m_started; }
    bool IsBeingDestroyed() const { return m_destroyRequested; }

    // Routines belong to this component: they end when it is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    // Calls fn after `seconds` of game time, unless this component is gone or deactivated by then.
    RoutineHandle Invoke(std::function<void()> fn, float seconds);

    // Short readable type name for logs and dumps, e.g. "Image".
    virtual std::string TypeName() const;

    // dynamic_cast<T*>(this), answered once per type: lookups and the draw passes ask every
    // component what it is on every frame, and a component's type never changes.
    template <class T>
    T* As() {
        const int slot = detail::CastSlot<T>();
        if (slot >= 64) return dynamic_cast<T*>(this);
        const uint64_t bit = uint64_t{1} << slot;
        if (!(m_castKnown & bit)) {
            m_castKnown |= bit;
            if (dynamic_cast<T*>(this)) m_castIs |= bit;
        }
        if (!(m_castIs & bit)) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(this);
        else return dynamic_cast<T*>(this);
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool m_started = false;
    bool m_destroyRequested = false;
    uint64_t m_castKnown = 0;
    uint64_t m_castIs = 0;
};

}  // namespace gf
