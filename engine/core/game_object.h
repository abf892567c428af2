/*
 * Holds a node's place in the scene tree and answers typed lookups over its components and
 * relatives. Ownership runs downward through vectors of unique_ptr, while the parent and scene
 * links are plain pointers back up. AddComponent builds the component and leaves storing and
 * waking it to Attach. Lookups pass over components marked for destruction, and the downward
 * searches also skip inactive branches unless asked to include them.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace gf {

class Scene;

// A named node of the scene tree. Parents own their children, scenes own their root objects, and an
// object owns its components. Use World::CreateObject (or GameObject::CreateChild) to make one.
class GameObject final : public Object {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    bool IsBeingDestroyed() const { return m_destroyRequested; }
    Scene* GetScene() const { return m_scene; }

    // Hierarchy.
    GameObject* Parent() const { return m_parent; }
    GameObject& CreateChild(std::string name);
    // Moves this object under `parent` (nullptr: a root of its scene), as the last child. With
    // worldPositionStays the world position, rotation and scale are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return m_children.size(); }
    // The index is not checked; it must be below ChildCount().
    GameObject& Child(size_t index) const { return *m_children[index]; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Child by relative path "A/B/C" (names), active or not; nullptr when any step is missing.
    GameObject* FindChild(std::string_view path) const;
    // "Root/Child/Grandchild".
    std::string Path() const;
    bool IsDescendantOf(const GameObject& other) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must be a Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // Refers to the heap object, so it stays valid when ownership moves into Attach.
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        // Components are tried in the order they were attached, so the first match wins when
        // several fit T.
        for (const auto& c : m_components)
            if (!c->m_destroyRequested)
                if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        // Appends without clearing out, which lets GetComponentsInChildren gather a whole subtree
        // in one vector.
        for (const auto& c : m_components)
            if (!c->m_destroyRequested)
                if (auto* t = c->template As<T>()) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // The test includes the ancestors: below a switched-off parent the search finds nothing,
        // even if this object is on itself.
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        // The search goes depth first: with children A and B, a match on a child of A is returned
        // before one on B.
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : m_children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents(out);
        for (const auto& child : m_children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts at this object, not at its parent, and ignores the active state.
        for (const GameObject* o = this; o; o = o->m_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Counts components marked for destruction too, unlike GetComponent. ComponentAt indexes the
    // same list without a check.
    size_t ComponentCount() const { return m_components.size(); }
    Component& ComponentAt(size_t i) const { return *m_components[i]; }

private:
    friend class World;
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool becomingActive);
    void SetSceneRecursive(Scene* scene);
    // The caller must store the returned pointer, or the object and its subtree are deleted with
    // it. Returns nullptr if the owner's list does not hold this object.
    std::unique_ptr<GameObject> DetachFromOwner();

    std::string m_name;
    std::string m_tag;
    // Built from *this before the members below it are initialised, so its constructor must not
    // read the scene or the parent.
    Transform m_transform;
    Scene* m_scene;
    // nullptr marks a root, which the scene owns instead of a parent.
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    // This object's own switch only; it stays true below a switched-off parent.
    bool m_activeSelf = true;
    bool m_destroyRequested = false;
};

}  // namespace gf
