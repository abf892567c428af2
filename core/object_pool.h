#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace glintfall {

// Recycles copies of one template: idle copies are inactive children of the pool's object, kept on
// a stack so the most recently returned copy is reused first. The pool grows when asked while empty
// and never shrinks.
class ObjectPool : public gf::Component {
public:
    // What the pool makes copies of ("template" in the editor; the word is reserved in C++).
    gf::Prefab template_;
    int initialSize = 0;
    // Idle copies, top of the stack last.
    std::vector<gf::WeakRef<gf::GameObject>> instances;

    // An active copy: the top idle one, or a new one when none is idle.
    gf::GameObject& GetObject();
    // Deactivates the copy and keeps it for reuse. Not checked: returning a copy twice stacks it twice.
    void ReturnObject(gf::GameObject& obj);
    // Returns every active copy that is still under the pool's object.
    void Reset();

    size_t IdleCount() const { return instances.size(); }

protected:
    void Start() override;

private:
    gf::GameObject& MakeCopy();
    bool m_filled = false;
};

}  // namespace glintfall
