/*
 * Tells listeners of the change if no transition is running and the scene exists, then calls
 * Transition either way.
 */
#include "core/scene_transition.h"

#include "core/transition.h"
#include "engine/core/engine.h"

namespace glintfall {

void SceneTransition::PerformTransition() {
    if (!Transition::InProgress() && gf::TheWorld().HasScene(scene)) onPerform.Invoke(scene);
    Transition::LoadLevel(scene, duration, color);
}

}  // namespace glintfall
