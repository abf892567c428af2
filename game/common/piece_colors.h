#pragma once

#include "engine/core/math.h"
#include "core/rules/board_enums.h"

namespace glintfall {

// The body colour of each piece picture, for tinting the fragments and sparks it leaves behind.
gf::Color PieceColor(BlockType type);

}  // namespace glintfall
