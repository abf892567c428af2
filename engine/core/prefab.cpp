/*
 * Builds the tree under a switched-off root, where Attach holds Awake back until SetActive; with
 * startActive false, that call is left to the caller.
 */
#include "engine/core/prefab.h"

#include "engine/core/engine.h"

namespace gf {

GameObject& Instantiate(const Prefab& prefab, GameObject* parent) {
    GameObject& root = Engine::Current().world().CreateObject(prefab.name, parent);
    root.SetActive(false);
    if (prefab.build) prefab.build(root);
    if (prefab.startActive) root.SetActive(true);
    return root;
}

}  // namespace gf
