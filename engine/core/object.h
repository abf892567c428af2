#pragma once

#include <cstdint>
#include <memory>

namespace gf {

// Shared by an object and every weak reference to it; flips to dead when the object is really destroyed.
struct ObjectLife {
    bool alive = true;
};

// Base of scene objects and components: an id and a life token for weak references.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return m_id; }
    const std::shared_ptr<ObjectLife>& Life() const { return m_life; }

private:
    uint64_t m_id;
    std::shared_ptr<ObjectLife> m_life;
};

// Non-owning reference that turns empty once its target is destroyed. Routines, tweens and delayed
// calls hold these so they never touch a dead object.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) : m_ptr(target), m_life(target ? target->Life() : nullptr) {}  // NOLINT: implicit on purpose
    WeakRef(T& target) : WeakRef(&target) {}                                          // NOLINT

    T* Get() const { return m_life && m_life->alive ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return m_ptr != nullptr; }
    void Reset() { m_ptr = nullptr; m_life.reset(); }

    bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<ObjectLife> m_life;
};

}  // namespace gf
