#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/frame_order.h"
#include "engine/core/frame_time.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace gf {

// A subsystem with hooks into the frame: input reads events at the start, tweens and particles step
// after the updates, the renderer draws, the preference store commits at the end.
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void OnBeginFrame() {}
    virtual void OnAfterUpdate() {}
    virtual void OnRender() {}
    virtual void OnEndFrame() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    // Real microseconds until this service next changes anything without input: 0 while it works
    // frame by frame, kNoWake when it waits for input alone.
    virtual int64_t TicksUntilChange() const { return kNoWake; }
};

// The running engine: scene graph, time, routines and the installed services. One exists at a time;
// tests create their own and destroy it at the end.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* Instance() { return s_current; }

    World& world() { return m_world; }
    FrameTime& time() { return m_time; }
    RoutineScheduler& routines() { return m_routines; }

    // Services are looked up by type. `order` places their frame hooks (see FrameOrder).
    template <class T>
    T& AddService(std::unique_ptr<T> service, FrameOrder order = FrameOrder::Services) {
        T& ref = *service;
        m_servicesByType[std::type_index(typeid(T))] = service.get();
        if constexpr (std::is_base_of_v<EngineService, T>) {
            InsertHooks(static_cast<EngineService*>(service.get()), static_cast<int>(order));
        }
        m_owned.push_back(std::shared_ptr<void>(service.release(), [](void* p) { delete static_cast<T*>(p); }));
        return ref;
    }
    template <class T>
    T* Service() const {
        auto it = m_servicesByType.find(std::type_index(typeid(T)));
        return it == m_servicesByType.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The service of type T, made and added at its own place (T::kFrameOrder, else Services) when
    // there is none yet.
    template <class T>
    T& GetOrAdd() {
        if (T* found = Service<T>()) return *found;
        if constexpr (requires { T::kFrameOrder; }) {
            return AddService(std::make_unique<T>(), T::kFrameOrder);
        } else {
            return AddService(std::make_unique<T>());
        }
    }

    // Runs one frame with the given real time step (microseconds).
    void Frame(int64_t realDeltaTicks);
    void Frame(double realDeltaSeconds) { Frame(SecondsToTicks(realDeltaSeconds)); }
    bool InFrame() const { return m_inFrame; }
    // Real microseconds from the end of the last frame until something will change by itself: a
    // routine's wait, a service at work, a wake a component asked for. kNoWake when only input can.
    int64_t TicksUntilNextWake() const;

    void SetPaused(bool paused);
    bool Paused() const { return m_paused; }
    void RequestQuit(int exitCode = 0);
    bool QuitRequested() const { return m_quitRequested; }
    int ExitCode() const { return m_exitCode; }
    // Tells everything the application is ending, then tears the scene graph down.
    void Shutdown();

private:
    void InsertHooks(EngineService* service, int order);

    static Engine* s_current;
    FrameTime m_time;
    World m_world;
    RoutineScheduler m_routines{m_time};
    std::unordered_map<std::type_index, void*> m_servicesByType;
    std::vector<std::pair<int, EngineService*>> m_hooks;
    std::vector<std::shared_ptr<void>> m_owned;
    bool m_inFrame = false;
    bool m_paused = false;
    bool m_quitRequested = false;
    bool m_shutDown = false;
    int m_exitCode = 0;
};

// Shorthands for game code.
inline FrameTime& Time() { return Engine::Current().time(); }
inline World& TheWorld() { return Engine::Current().world(); }
inline void Destroy(GameObject& object) { Engine::Current().world().Destroy(object); }
inline void Destroy(Component& component) { Engine::Current().world().Destroy(component); }
inline GameObject* Find(std::string_view path) { return Engine::Current().world().Find(path); }
inline void DontDestroyOnLoad(GameObject& object) { Engine::Current().world().DontDestroyOnLoad(object); }

}  // namespace gf
