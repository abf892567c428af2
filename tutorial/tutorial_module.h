#pragma once

#include "core/module.h"

namespace glintfall {

// The guided first levels on the board, the spotlight and tap lock, and the forge's first visits.
Module TutorialModule();

}  // namespace glintfall
