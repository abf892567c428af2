/*
 * Keeps a tree of named objects, each owned by its parent's child list or, without a parent, by
 * its scene's root list. An object is active only while it and its ancestors are all switched on;
 * SetActive, SetParent and Attach turn changes of that state into Awake, OnEnable and OnDisable
 * calls. Those hooks may alter the tree, so weak references are held across them and state is
 * tested again afterwards. Changes to the tree also bump World's static epochs, by which the
 * cached update list is known to be stale.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/core_log.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace gf {

GameObject::GameObject(std::string name, Scene* scene) : m_name(std::move(name)), m_transform(*this), m_scene(scene) {}

GameObject::~GameObject() {
    // Children die before their parent, components before their object.
    m_children.clear();
    m_components.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool parentActive = !m_parent || m_parent->ActiveInHierarchy();
    m_activeSelf = active;
    World::ActivationChanged();
    // Under an inactive parent only the flag changes; the hooks run later, when the parent's own
    // PropagateActive reaches this object.
    if (parentActive) PropagateActive(active);
}

void GameObject::PropagateActive(bool becomingActive) {
    // Copy: a hook may add components or children.
    std::vector<WeakRef<Component>> components;
    components.reserve(m_components.size());
    for (auto& c : m_components) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || c->m_destroyRequested) continue;
        if (becomingActive) {
            if (!ActiveInHierarchy()) return;  // a hook switched us off again
            // The flag is set before the call, so a hook that toggles the object cannot run Awake
            // twice.
            if (!c->m_awoken) {
                c->m_awoken = true;
                c->Awake();
                if (Engine* e = Engine::Instance()) e->world().QueueStart(*c);
            }
            // Awake may have destroyed or disabled the component, or already caused OnEnable
            // through a nested activation.
            if (ref.Get() && c->m_enabled && !c->m_enabledCalled && ActiveInHierarchy()) {
                c->m_enabledCalled = true;
                c->OnEnable();
            }
        } else {
            // Stands outside the m_enabledCalled test, so a disabled component's routines are
            // stopped as well.
            c->StopAllRoutines();
            if (c->m_enabledCalled) {
                c->m_enabledCalled = false;
                c->OnDisable();
            }
        }
    }
    // Collected after the component hooks, so children they added are included.
    std::vector<WeakRef<GameObject>> children;
    children.reserve(m_children.size());
    for (auto& child : m_children) children.emplace_back(child.get());
    for (auto& ref : children) {
        GameObject* child = ref.Get();
        // A hook may have moved the child elsewhere. A child that is switched off itself stays
        // inactive either way, so its subtree is skipped.
        if (child && child->m_parent == this && child->m_activeSelf) child->PropagateActive(becomingActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_gameObject = this;
    m_components.push_back(std::move(component));
    World::StructureChanged();
    if (!ActiveInHierarchy()) return;  // Awake waits for the first activation
    WeakRef<Component> ref(c);
    c->m_awoken = true;
    c->Awake();
    // Awake may have destroyed the component, which leaves c dangling.
    if (!ref) return;
    if (Engine* e = Engine::Instance()) e->world().QueueStart(*c);
    if (c->m_enabled && !c->m_enabledCalled && ActiveInHierarchy()) {
        c->m_enabledCalled = true;
        c->OnEnable();
    }
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name), m_scene);
    child->m_parent = this;
    GameObject& ref = *child;
    m_children.push_back(std::move(child));
    World::StructureChanged();
    return ref;
}

// Hands ownership to the caller, who must store the result or the object dies with it. m_parent
// still names the old parent, so the caller has to update it. Null means the object was not in its
// owner's list.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    World::StructureChanged();
    return self;
}

// The whole subtree must agree on the scene, because a parentless object looks for itself in
// m_scene's roots.
void GameObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& child : m_children) child->SetSceneRecursive(scene);
}

bool GameObject::IsDescendantOf(const GameObject& other) const {
    for (const GameObject* o = m_parent; o; o = o->m_parent)
        if (o == &other) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // A cycle would make the parent walks endless. IsDescendantOf starts at the parent, so the
    // object itself needs its own test.
    if (parent == this || (parent && parent->IsDescendantOf(*this))) {
        CoreLog(CoreLogLevel::Error, "SetParent: '" + m_name + "' cannot become a child of itself");
        return;
    }
    // Activity and world values depend on the old parent, so they are read before detaching.
    const bool wasActive = ActiveInHierarchy();
    const Vec2 worldPos = m_transform.Position();
    const float worldRot = m_transform.Rotation();
    const Vec2 worldScale = m_transform.LossyScale();

    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) return;
    m_parent = parent;
    World::ActivationChanged();
    if (parent) {
        SetSceneRecursive(parent->m_scene);
        parent->m_children.push_back(std::move(self));
    } else {
        m_scene->m_roots.push_back(std::move(self));
    }
    m_transform.MarkDirty();
    if (worldPositionStays) {
        m_transform.SetPosition(worldPos);
        m_transform.SetRotation(worldRot);
        if (parent) {
            const Vec2 ps = parent->transform().LossyScale();
            // World scale (2, 3) under a parent scale of (4, 0) gives local (0.5, 0): an axis the
            // parent flattens cannot be restored, and 0 avoids the division.
            m_transform.SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0});
        } else {
            m_transform.SetLocalScale(worldScale);
        }
    }
    const bool isActive = ActiveInHierarchy();
    // Comes last, so hooks see the finished tree and transform.
    if (wasActive != isActive) PropagateActive(isActive);
}

int GameObject::SiblingIndex() const {
    const auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    const int from = SiblingIndex();
    if (from < 0) return;
    // The list holds at least this object here, so the upper bound is never below 0.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == from) return;
    std::unique_ptr<GameObject> self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // The index is the final position: moving A to 2 in A B C D erases it to B C D, then inserts
    // to give B C A D.
    siblings.insert(siblings.begin() + index, std::move(self));
    World::StructureChanged();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// An empty path returns this object, and inactive children are found too. The first matching child
// is taken without backtracking: if two children are called A and only the second has B, "A/B"
// gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->m_children)
            if (child->m_name == part && !child->m_destroyRequested) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

}  // namespace gf
