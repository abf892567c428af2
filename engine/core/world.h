#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace gf {

using SceneBuilder = std::function<void(Scene&)>;

// The scene graph: the active scene, the persistent objects that survive scene changes, component
// lifecycle, deferred destruction and deferred scene loading.
class World {
public:
    World();
    ~World();

    // Objects.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame; the object keeps updating until then.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Only outside a frame (tests, teardown).
    void DestroyImmediate(GameObject& object);
    // Moves a root object (or the root of the given object's tree) to the persistent scene.
    void DontDestroyOnLoad(GameObject& object);

    Scene& ActiveScene() { return *m_active; }
    Scene& PersistentScene() { return m_persistent; }

    // "Name" finds the first object of that name anywhere (breadth-first over roots, then deeper);
    // "A/B/C" walks from a root named A. Find returns active objects only, FindAny inactive ones too.
    GameObject* Find(std::string_view path) const;
    GameObject* FindAny(std::string_view path) const;
    // Every root, persistent scene first, in a fixed order.
    void ForEachRoot(const std::function<void(GameObject&)>& fn) const;

    // Roots themselves are looked at first: managers and scene controllers sit there, and a long
    // scene's canvas need not be walked to reach the root after it.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachRoot([&](GameObject& root) {
            if (!found && (includeInactive || root.ActiveInHierarchy())) found = root.GetComponent<T>();
        });
        ForEachRoot([&](GameObject& root) {
            if (!found) found = root.GetComponentInChildren<T>(includeInactive);
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachRoot([&](GameObject& root) { root.GetComponentsInChildren(out, includeInactive); });
        return out;
    }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return m_builders.count(name) != 0; }
    // Raised right after a scene's builder ran, before any of its objects starts: lets one part of a
    // program add objects to a scene another part builds, without either knowing the other.
    Event<const std::string&, Scene&> onSceneBuilt;
    std::vector<std::string> SceneNames() const;
    // Takes effect at the end of the frame. False (and a log line) for an unknown name.
    bool LoadScene(const std::string& name);
    void ReloadScene() { LoadScene(m_active->Name()); }
    bool HasPendingLoad() const { return !m_pendingScene.empty(); }
    // Replaces the active scene now; used by the frame loop and tests.
    bool LoadSceneNow(const std::string& name);

    // Frame phases, called by the engine in this order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    void ApplyPendingSceneLoad();
    void NotifyPause(bool paused);
    void NotifyQuit();
    // Destroys every object, persistent ones included (engine shutdown).
    void Clear();

    void QueueStart(Component& component) { m_pendingStart.emplace_back(&component); }
    // Something may have switched components on or off (activation, enabling, a new parent).
    static void ActivationChanged() {
        ++s_activationEpoch;
        ++s_structureEpoch;
    }
    // Something may have changed which components the update passes reach, or their order.
    static void StructureChanged() { ++s_structureEpoch; }

private:
    void CollectUpdatable(std::vector<WeakRef<Component>>& out) const;
    template <class Hook>
    void ForEachUpdatable(Hook hook);
    void DestroyTree(GameObject& object);
    void RunDestroyHooks(GameObject& object);
    void DestroyComponentNow(Component& component);
    GameObject* FindImpl(std::string_view path, bool includeInactive) const;

    Scene m_persistent{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> m_active;
    std::map<std::string, SceneBuilder> m_builders;
    std::string m_pendingScene;
    std::vector<WeakRef<GameObject>> m_destroyQueue;
    std::vector<WeakRef<Component>> m_destroyComponentQueue;
    std::vector<WeakRef<Component>> m_pendingStart;
    // What the last start pass left waiting, and when: looked at again only once that may differ.
    size_t m_waitingStarts = 0;
    uint64_t m_startsEpoch = 0;
    inline static uint64_t s_activationEpoch = 1;
    inline static uint64_t s_structureEpoch = 1;
    size_t m_lastCount = 0;
    // The update passes' list, walked again only when the tree changed since it was made.
    std::vector<WeakRef<Component>> m_updatable;
    uint64_t m_updatableEpoch = 0;
    bool m_walkingUpdatable = false;
};

}  // namespace gf
