#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_name.h"

namespace glintfall {

// Base of the game's global components (CRTP: class GAManager : public Singleton<GAManager>).
// The first live T registers itself; any later T destroys its own object when it is created.
// A subclass that overrides Awake calls Singleton<T>::Awake() first and stops when IsDuplicate().
template <class T>
class Singleton : public gf::Component {
public:
    // The live T, or else a new object named after T. Every active T registered itself when it woke,
    // so with none registered there is none to find in the scenes: no walk over a long map for it.
    static T& Instance() {
        if (T* live = m_instance.Get(); live && !live->IsBeingDestroyed()) return *live;
        m_instance.Reset();
        gf::GameObject& object = gf::TheWorld().CreateObject(gf::PlainTypeName<T>());
        T& created = object.AddComponent<T>();
        // The component's Awake registered it already; this covers a T added to an inactive tree.
        if (!m_instance.Get()) m_instance = &created;
        return *m_instance.Get();
    }

    // The registered instance without creating one; nullptr when there is none.
    static T* Existing() {
        T* live = m_instance.Get();
        return live && !live->IsBeingDestroyed() ? live : nullptr;
    }

    // Keep the instance across scene changes (an editor value; set it before the object activates).
    bool dontDestroy = false;

    // True for a second T that is on its way out.
    bool IsDuplicate() const { return m_instance.Get() != static_cast<const T*>(this) || IsBeingDestroyed(); }

protected:
    void Awake() override {
        T* live = m_instance.Get();
        if (live && live != static_cast<T*>(this) && !live->IsBeingDestroyed()) {
            gf::Destroy(gameObject());
            return;
        }
        m_instance = static_cast<T*>(this);
        if (dontDestroy) {
            gameObject().SetParent(nullptr, true);
            gf::DontDestroyOnLoad(gameObject());
        }
    }

private:
    inline static gf::WeakRef<T> m_instance;
};

}  // namespace glintfall
