#include "core/auto_kill_pooled.h"

#include "core/object_pool.h"
#include "core/pooled_object.h"
#include "engine/core/engine.h"

namespace glintfall {

void AutoKillPooled::OnEnable() { accTime = 0.0f; }

void AutoKillPooled::Start() { pooledObject = gameObject().GetComponent<PooledObject>(); }

void AutoKillPooled::Update() {
    accTime += gf::Time().DeltaTime();
    if (accTime < time) {
        gf::Time().WakeWithinGameSeconds(time - accTime);
        return;
    }
    PooledObject* pooled = pooledObject.Get();
    ObjectPool* pool = pooled ? pooled->pool.Get() : nullptr;
    if (pool) {
        pool->ReturnObject(gameObject());
    } else {
        // No pool to go back to (gone, or never pooled): end the effect the way a return would.
        gameObject().SetActive(false);
    }
}

}  // namespace glintfall
