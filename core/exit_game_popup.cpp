#include "core/exit_game_popup.h"

#include "core/scene_transition.h"
#include "engine/core/game_object.h"

namespace glintfall {

void ExitGamePopup::OnExitButtonPressed() {
    if (SceneTransition* transition = gameObject().GetComponent<SceneTransition>()) transition->PerformTransition();
}

}  // namespace glintfall
