#pragma once

#include "engine/core/component.h"

namespace glintfall {

// The coin balance component on the game manager's object; its behaviour comes with the economy.
class CoinsSystem : public gf::Component {};

}  // namespace glintfall
