#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace glintfall {

class PooledObject;

// Returns its pooled copy to the pool a fixed time after each activation (particle effects).
class AutoKillPooled : public gf::Component {
public:
    float time = 2.0f;
    gf::WeakRef<PooledObject> pooledObject;
    float accTime = 0.0f;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};

}  // namespace glintfall
