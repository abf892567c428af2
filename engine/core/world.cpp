/*
 * Carries scene objects through creation, start, update passes, destruction and scene replacement.
 * Destroy only marks and queues; FlushDestroyed later runs the hooks and frees. LoadScene likewise
 * stores a name that ApplyPendingSceneLoad acts on. Hooks may change the tree while it is being
 * walked, so the passes that call them hold weak references and look again before each use. Two
 * counters shared by all worlds record activation and structure changes; the start and update
 * passes compare them with the value last seen to avoid needless walks, so code that alters the
 * tree has to bump them.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cstdint>
#include <deque>

#include "engine/core/core_log.h"
#include "engine/core/engine.h"

namespace gf {

// Starting with an empty scene keeps m_active non-null, which the rest of the class relies on when
// it dereferences it unchecked.
World::World() : m_active(std::make_unique<Scene>("Empty")) {}

// Clearing here lets the teardown hooks run while the world's members still exist.
World::~World() { Clear(); }

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    if (parent) return parent->CreateChild(std::move(name));
    auto object = std::make_unique<GameObject>(std::move(name), m_active.get());
    GameObject& ref = *object;
    m_active->m_roots.push_back(std::move(object));
    StructureChanged();
    return ref;
}

void World::Destroy(GameObject& object) {
    if (object.m_destroyRequested) return;
    // Everything below is going too: lookups and GetComponent skip it from now on.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->m_destroyRequested = true;
        for (auto& c : o->m_components) c->m_destroyRequested = true;
        for (auto& child : o->m_children) stack.push_back(child.get());
    }
    // Only the top object is queued, since its descendants are freed with it. A descendant queued
    // earlier on its own does no harm: whichever entry comes second finds its weak reference
    // empty.
    m_destroyQueue.emplace_back(&object);
    StructureChanged();
}

void World::Destroy(Component& component) {
    if (component.m_destroyRequested) return;
    component.m_destroyRequested = true;
    m_destroyComponentQueue.emplace_back(&component);
    StructureChanged();
}

// Destroy also leaves an entry in the queue. Once DestroyTree has freed the object that entry is
// empty, and FlushDestroyed passes over it.
void World::DestroyImmediate(GameObject& object) {
    if (!object.m_destroyRequested) Destroy(object);
    DestroyTree(object);
}

// Each hook may itself free the component, so the weak reference is tested before the component is
// touched again. m_enabledCalled is cleared ahead of OnDisable so that a nested teardown cannot
// call it a second time. OnDestroy is owed only to components that were awoken.
void World::DestroyComponentNow(Component& component) {
    WeakRef<Component> ref(component);
    component.StopAllRoutines();
    if (component.m_enabledCalled) {
        component.m_enabledCalled = false;
        component.OnDisable();
    }
    if (ref && component.m_awoken) component.OnDestroy();
    if (!ref) return;
    GameObject& owner = component.gameObject();
    auto& list = owner.m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
    StructureChanged();
}

void World::RunDestroyHooks(GameObject& object) {
    // Children first, so they see their parent still in place; nothing is freed until every hook of
    // the tree has run, so a parent's OnDisable may still touch its children's components.
    std::vector<WeakRef<GameObject>> children;
    children.reserve(object.m_children.size());
    // Collected from last to first, so later siblings run their hooks before earlier ones.
    for (size_t i = object.m_children.size(); i-- > 0;) children.emplace_back(object.m_children[i].get());
    // A hook of one child may free a sibling or move it to another parent. Such a child is no
    // longer part of this tree and must not get its teardown hooks here.
    for (auto& child : children)
        if (GameObject* c = child.Get(); c && c->m_parent == &object) RunDestroyHooks(*c);

    std::vector<WeakRef<Component>> components;
    components.reserve(object.m_components.size());
    for (auto& c : object.m_components) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        c->StopAllRoutines();
        if (c->m_enabledCalled) {
            c->m_enabledCalled = false;
            c->OnDisable();
        }
        if (ref && c->m_awoken) {
            c->m_awoken = false;  // once only, even if the tree is walked again
            c->OnDestroy();
        }
    }
}

void World::DestroyTree(GameObject& object) {
    WeakRef<GameObject> ref(object);
    RunDestroyHooks(object);
    // A hook may already have freed this object through a nested destroy; touching it after that
    // would be use of freed memory.
    if (!ref) return;
    std::unique_ptr<GameObject> self = object.DetachFromOwner();  // the whole tree is freed here
    StructureChanged();
}

// The whole tree moves, whichever of its objects is passed, because only roots are owned by a
// scene. Calling it again for a tree that is already persistent changes nothing.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->m_parent) root = root->m_parent;
    if (root->m_scene == &m_persistent) return;
    std::unique_ptr<GameObject> self = root->DetachFromOwner();
    if (!self) return;
    self->SetSceneRecursive(&m_persistent);
    m_persistent.m_roots.push_back(std::move(self));
    StructureChanged();
}

// The callback must not add or remove roots: the loops iterate the live vectors, and such a change
// would invalidate their iterators.
void World::ForEachRoot(const std::function<void(GameObject&)>& fn) const {
    for (const auto& root : m_persistent.m_roots)
        if (!root->m_destroyRequested) fn(*root);
    for (const auto& root : m_active->m_roots)
        if (!root->m_destroyRequested) fn(*root);
}

GameObject* World::FindImpl(std::string_view path, bool includeInactive) const {
    if (path.empty()) return nullptr;
    auto usable = [&](const GameObject& o) { return !o.m_destroyRequested && (includeInactive || o.ActiveInHierarchy()); };
    const size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = path.substr(0, slash);
        const std::string_view rest = path.substr(slash + 1);
        GameObject* result = nullptr;
        // ForEachRoot cannot be stopped early, so the callback ignores further roots once there is
        // a result. For "A/B/C" each root named A is asked for "B/C" until one yields a usable
        // object, so a first A without that child does not end the search.
        ForEachRoot([&](GameObject& root) {
            if (result || root.m_name != rootName) return;
            GameObject* candidate = root.FindChild(rest);
            if (candidate && usable(*candidate)) result = candidate;
        });
        return result;
    }
    // A bare name: breadth-first, so shallow objects win over deep namesakes.
    std::deque<GameObject*> queue;
    ForEachRoot([&](GameObject& root) { queue.push_back(&root); });
    while (!queue.empty()) {
        GameObject* o = queue.front();
        queue.pop_front();
        if (o->m_name == path && usable(*o)) return o;
        for (auto& child : o->m_children)
            if (!child->m_destroyRequested) queue.push_back(child.get());
    }
    return nullptr;
}

GameObject* World::Find(std::string_view path) const { return FindImpl(path, false); }
GameObject* World::FindAny(std::string_view path) const { return FindImpl(path, true); }

void World::RegisterScene(const std::string& name, SceneBuilder builder) { m_builders[name] = std::move(builder); }

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : m_builders) names.push_back(name);
    return names;
}

bool World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        CoreLog(CoreLogLevel::Error, "Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    // A later request in the same frame replaces an earlier one; a request for an unknown name
    // returns above and leaves the earlier one standing.
    m_pendingScene = name;
    return true;
}

bool World::LoadSceneNow(const std::string& name) {
    // The iterator is used again after the old scene's hooks have run. Map iterators survive
    // insertions, so a hook that registers scenes does not invalidate it.
    auto it = m_builders.find(name);
    if (it == m_builders.end()) {
        CoreLog(CoreLogLevel::Error, "Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    // Cleared before any hook or builder runs, so a LoadScene call made from one of them is kept
    // for the next ApplyPendingSceneLoad.
    m_pendingScene.clear();
    // The old scene goes first, with all its hooks, before the new one is built.
    for (size_t i = m_active->m_roots.size(); i-- > 0;) {
        // Hooks can remove other roots as well. With three roots i runs 2, 1, 0; if the first step
        // leaves only one root, i = 1 is out of range and is skipped.
        if (i < m_active->m_roots.size()) {
            GameObject& root = *m_active->m_roots[i];
            if (!root.m_destroyRequested) Destroy(root);
            DestroyTree(root);
        }
    }
    FlushDestroyed();
    m_active = std::make_unique<Scene>(name);
    StructureChanged();
    SceneBuilder builder = it->second;  // the builder may register scenes
    builder(*m_active);
    onSceneBuilt.Invoke(name, *m_active);
    return true;
}

void World::ApplyPendingSceneLoad() {
    if (m_pendingScene.empty()) return;
    // Copied because LoadSceneNow clears m_pendingScene while still using its name argument;
    // passing the member itself would leave it with an empty name.
    const std::string name = m_pendingScene;
    LoadSceneNow(name);
}

void World::CollectUpdatable(std::vector<WeakRef<Component>>& out) const {
    out.clear();
    std::vector<const GameObject*> stack;
    auto walk = [&](const Scene& scene) {
        for (const auto& root : scene.m_roots) {
            stack.push_back(root.get());
            while (!stack.empty()) {
                const GameObject* o = stack.back();
                stack.pop_back();
                // Skipping the object here also drops its whole subtree, since its children are
                // never pushed.
                if (!o->m_activeSelf || o->m_destroyRequested) continue;
                for (const auto& c : o->m_components)
                    if (c->m_enabled && c->m_started && !c->m_destroyRequested) out.emplace_back(c.get());
                // Pushed in reverse so the first child is popped first: parents come before
                // children, and siblings keep their order.
                for (size_t i = o->m_children.size(); i-- > 0;) stack.push_back(o->m_children[i].get());
            }
        }
    };
    walk(m_persistent);
    walk(*m_active);
}

void World::RunStarts() {
    // Starting may create objects that want starting too; they wait for the next pass. What waits
    // for its object to be switched on is not walked every frame while nothing was.
    if (m_pendingStart.size() == m_waitingStarts && m_startsEpoch == s_activationEpoch) return;
    const uint64_t epoch = s_activationEpoch;  // a Start that switches something on is seen next frame
    std::vector<WeakRef<Component>> pending;
    pending.swap(m_pendingStart);
    // Counts those put back because they are inactive. If two of five are, the queue ends at two
    // and the next pass returns at once unless something is activated. If a Start queues another,
    // the queue holds three, the counts differ, and SIZE_MAX forces a new look.
    size_t waiting = 0;
    for (auto& ref : pending) {
        Component* c = ref.Get();
        // A component queued twice is started once, as its second entry is dropped here.
        if (!c || c->m_started || c->m_destroyRequested) continue;
        if (!c->IsActiveAndEnabled()) {
            m_pendingStart.push_back(ref);
            ++waiting;
            continue;
        }
        // Set before Start so a nested pass cannot start it again. The structure counter moves
        // because CollectUpdatable takes only started components, which lets this one join the
        // update pass that follows.
        c->m_started = true;
        StructureChanged();
        c->Start();
    }
    // Components queued while starting others are new: the next pass looks at them.
    m_waitingStarts = m_pendingStart.size() == waiting ? waiting : SIZE_MAX;
    m_startsEpoch = epoch;
}

template <class Hook>
void World::ForEachUpdatable(Hook hook) {
    // Walked as the tree stood when the pass began: what a hook creates waits for the next pass.
    if (m_walkingUpdatable) {
        // A hook has begun another pass. It gets a list of its own, because refilling m_updatable
        // would pull it from under the outer loop.
        std::vector<WeakRef<Component>> list;
        list.reserve(m_lastCount);
        CollectUpdatable(list);
        for (auto& ref : list) hook(ref);
        return;
    }
    // m_updatableEpoch begins at 0 and the counter at 1, so the first pass always collects.
    if (m_updatableEpoch != s_structureEpoch) {
        CollectUpdatable(m_updatable);
        m_updatableEpoch = s_structureEpoch;
        m_lastCount = m_updatable.size();
    }
    m_walkingUpdatable = true;
    const size_t count = m_updatable.size();
    for (size_t i = 0; i < count; ++i) hook(m_updatable[i]);
    m_walkingUpdatable = false;
}

void World::RunUpdates() {
    ForEachUpdatable([](WeakRef<Component>& ref) {
        // Tested again at call time, as an earlier Update in this pass may have freed this
        // component or switched it off.
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) c->Update();
    });
}

void World::RunLateUpdates() {
    ForEachUpdatable([](WeakRef<Component>& ref) {
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) c->LateUpdate();
    });
}

void World::FlushDestroyed() {
    // OnDestroy hooks may destroy more; keep going until nothing is queued.
    while (!m_destroyQueue.empty() || !m_destroyComponentQueue.empty()) {
        // Swapping the queue out lets hooks append to the member without disturbing this loop; the
        // outer loop picks up what they add.
        std::vector<WeakRef<Component>> components;
        components.swap(m_destroyComponentQueue);
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        std::vector<WeakRef<GameObject>> objects;
        objects.swap(m_destroyQueue);
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyTree(*o);
    }
}

// Works on a fresh list instead of the cached one. Activity is not tested again, so a component
// switched off by an earlier callback still hears of the pause.
void World::NotifyPause(bool paused) {
    std::vector<WeakRef<Component>> list;
    list.reserve(m_lastCount);
    CollectUpdatable(list);
    m_lastCount = list.size();
    for (auto& ref : list)
        if (Component* c = ref.Get()) c->OnApplicationPause(paused);
}

void World::NotifyQuit() {
    std::vector<WeakRef<Component>> list;
    list.reserve(m_lastCount);
    CollectUpdatable(list);
    m_lastCount = list.size();
    for (auto& ref : list)
        if (Component* c = ref.Get()) c->OnApplicationQuit();
}

// Tears down the active scene before the persistent one. Registered builders are kept, and
// m_active stays in place, so scenes can still be loaded afterwards.
void World::Clear() {
    for (Scene* scene : {m_active.get(), &m_persistent}) {
        for (size_t i = scene->m_roots.size(); i-- > 0;) {
            if (i < scene->m_roots.size()) {
                GameObject& root = *scene->m_roots[i];
                if (!root.m_destroyRequested) Destroy(root);
                DestroyTree(root);
            }
        }
    }
    FlushDestroyed();
    m_pendingStart.clear();
    m_waitingStarts = 0;
    m_pendingScene.clear();
}

}  // namespace gf
