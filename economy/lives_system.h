#pragma once

#include "engine/core/component.h"

namespace glintfall {

// The lives component on the game manager's object; its behaviour comes with the economy.
class LivesSystem : public gf::Component {};

}  // namespace glintfall
