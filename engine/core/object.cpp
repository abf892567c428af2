/*
 * Gives objects ids counting up from 1 and ends their life token on destruction.
 */
#include "engine/core/object.h"

#include <atomic>

namespace gf {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : m_id(g_nextId.fetch_add(1)), m_life(std::make_shared<ObjectLife>()) {}

Object::~Object() { m_life->alive = false; }

}  // namespace gf
