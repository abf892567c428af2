/*
 * Copies one of three scene names into the SceneTransition beside it. This happens once, in Start,
 * so changing sceneType later has no effect, and performing the transition is left to others.
 */
#include "core/choose_scene_for_start.h"

#include "core/scene_transition.h"
#include "engine/core/game_object.h"

namespace glintfall {

void ChooseSceneForStart::Start() {
    SceneTransition* transition = gameObject().GetComponent<SceneTransition>();
    if (!transition) return;
    switch (sceneType) {
        case SceneType::isForge:
            transition->scene = forge;
            break;
        case SceneType::isLevel:
            transition->scene = levels;
            break;
        case SceneType::isRoulette:
            transition->scene = roulette;
            break;
    }
}

}  // namespace glintfall
