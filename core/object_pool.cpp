/*
 * Hands out copies of one template and takes them back, making a new one when no idle copy is
 * left. A copy starts as a child of the pool's object. Going idle means being deactivated and
 * pushed on the stack; being handed out means being popped and activated.
 */
#include "core/object_pool.h"

#include "core/pooled_object.h"
#include "engine/core/engine.h"

namespace glintfall {

void ObjectPool::Start() {
    // GetObject may have filled the pool already, and the later Start must not add a second set.
    if (m_filled) return;
    m_filled = true;
    for (int i = 0; i < initialSize; ++i) {
        gf::GameObject& copy = MakeCopy();
        copy.SetActive(false);
        instances.emplace_back(copy);
    }
}

gf::GameObject& ObjectPool::MakeCopy() {
    gf::Prefab withMarker;
    withMarker.name = template_.name;
    withMarker.startActive = template_.startActive;
    // The marker goes on after the template's own build; Reset finds the copies by it.
    withMarker.build = [this](gf::GameObject& root) {
        if (template_.build) template_.build(root);
        root.AddComponent<PooledObject>().pool = this;
    };
    gf::GameObject& copy = gf::Instantiate(withMarker, nullptr);
    copy.SetParent(&gameObject(), true);
    return copy;
}

gf::GameObject& ObjectPool::GetObject() {
    // Asked before the pool started (another component's Awake): the initial copies come first.
    if (!m_filled && IsActiveAndEnabled()) Start();
    gf::GameObject* obj = nullptr;
    while (!obj && !instances.empty()) {
        gf::GameObject* top = instances.back().Get();
        instances.pop_back();
        // A copy destroyed by other means is dropped rather than handed out.
        if (top && !top->IsBeingDestroyed()) obj = top;
    }
    if (!obj) obj = &MakeCopy();
    obj->SetActive(true);
    return *obj;
}

void ObjectPool::ReturnObject(gf::GameObject& obj) {
    obj.SetActive(false);
    instances.emplace_back(obj);
}

void ObjectPool::Reset() {
    std::vector<PooledObject*> active;
    gameObject().GetComponentsInChildren(active, false);
    // Weak references, so that a copy destroyed while earlier ones are being returned is skipped.
    std::vector<gf::WeakRef<gf::GameObject>> toReturn;
    for (PooledObject* p : active)
        if (p->gameObject().ActiveInHierarchy() && &p->gameObject() != &gameObject())
            toReturn.emplace_back(p->gameObject());
    for (auto& ref : toReturn)
        if (gf::GameObject* o = ref.Get()) ReturnObject(*o);
}

}  // namespace glintfall
