#include "core/quit_game_popup.h"

#include "engine/core/engine.h"

namespace glintfall {

void QuitGamePopup::OnQuitButtonPressed() { gf::Engine::Current().RequestQuit(0); }

}  // namespace glintfall
