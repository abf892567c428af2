#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace glintfall {

class ObjectPool;

// Added by a pool to each of its copies. Weak, because a copy handed out and moved elsewhere may
// outlive the pool that made it.
class PooledObject : public gf::Component {
public:
    gf::WeakRef<ObjectPool> pool;
};

}  // namespace glintfall
