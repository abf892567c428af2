#include "game/common/board_sound.h"

namespace glintfall {

void PlayBoardSound(std::string_view /*name*/) {}

}  // namespace glintfall
