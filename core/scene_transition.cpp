#include "core/scene_transition.h"

#include "core/transition.h"

namespace glintfall {

void SceneTransition::PerformTransition() {
    if (!Transition::InProgress()) onPerform.Invoke(scene);
    Transition::LoadLevel(scene, duration, color);
}

}  // namespace glintfall
