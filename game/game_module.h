#pragma once

#include "core/module.h"

namespace glintfall {

// The board: "GameScene", its level popups, its autopilot commands and "--level".
Module GameModule();

}  // namespace glintfall
