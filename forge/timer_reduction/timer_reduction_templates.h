#pragma once

#include "engine/core/prefab.h"

namespace glintfall {

// "Popups/MinusTimerTimePopup".
gf::Prefab MinusTimerTimePopupTemplate();

}  // namespace glintfall
