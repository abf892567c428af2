#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace gf {

using ConnectionId = uint64_t;

// Multicast event. Listeners run over a copy of the list, so a listener may add or remove listeners
// (itself included) while the event fires. A listener bound to an object is skipped once it is gone.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    ConnectionId AddListener(Fn fn) { return Add(std::move(fn), nullptr, false); }
    // Skipped (and dropped) once `owner` is destroyed.
    ConnectionId AddListener(const Object* owner, Fn fn) { return Add(std::move(fn), owner ? owner->Life() : nullptr, false); }
    ConnectionId AddOneShot(Fn fn) { return Add(std::move(fn), nullptr, true); }

    void RemoveListener(ConnectionId id) {
        std::erase_if(m_slots, [id](const std::shared_ptr<Slot>& s) {
            if (s->id != id) return false;
            s->removed = true;  // a snapshot being walked must skip it too
            return true;
        });
    }
    void RemoveAllListeners() {
        for (auto& s : m_slots) s->removed = true;
        m_slots.clear();
    }
    size_t ListenerCount() const { return m_slots.size(); }

    void Invoke(Args... args) {
        const auto snapshot = m_slots;
        for (const auto& slot : snapshot) {
            if (slot->removed) continue;
            if (slot->bound && !(slot->owner && slot->owner->alive)) {
                RemoveListener(slot->id);
                continue;
            }
            if (slot->oneShot) RemoveListener(slot->id);
            slot->fn(args...);
        }
    }

private:
    struct Slot {
        ConnectionId id;
        Fn fn;
        std::shared_ptr<ObjectLife> owner;
        bool bound = false;
        bool oneShot = false;
        bool removed = false;
    };

    ConnectionId Add(Fn fn, std::shared_ptr<ObjectLife> owner, bool oneShot) {
        auto slot = std::make_shared<Slot>();
        slot->id = ++m_nextId;
        slot->fn = std::move(fn);
        slot->bound = owner != nullptr;
        slot->owner = std::move(owner);
        slot->oneShot = oneShot;
        m_slots.push_back(slot);
        return slot->id;
    }

    std::vector<std::shared_ptr<Slot>> m_slots;
    ConnectionId m_nextId = 0;
};

}  // namespace gf
