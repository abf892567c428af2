#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace gf {
class GameObject;
}

namespace glintfall {

// Collects which of a component's reference fields are empty. A template sets these fields when it
// is built; one it forgets is named here, so a test fails on it instead of a null check at play time.
class References {
public:
    template <class T>
    void operator()(const char* member, const gf::WeakRef<T>& ref) {
        Add(member, static_cast<bool>(ref));
    }
    template <class T>
    void operator()(const char* member, const T* pointer) {
        Add(member, pointer != nullptr);
    }
    void operator()(const char* member, const gf::Prefab& prefab) { Add(member, static_cast<bool>(prefab)); }

    const std::vector<std::string>& Unset() const { return m_unset; }

private:
    void Add(const char* member, bool set) {
        if (!set) m_unset.emplace_back(member);
    }
    std::vector<std::string> m_unset;
};

// A component whose template must set some of its fields (not those its opener sets later).
class IReferenceHolder {
public:
    virtual ~IReferenceHolder() = default;
    virtual void ListReferences(References& refs) const = 0;
};

// Every reference left unset in the tree under `root`, as "TypeName.member".
std::vector<std::string> UnsetReferences(gf::GameObject& root);

}  // namespace glintfall
