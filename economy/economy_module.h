#pragma once

#include "core/module.h"

namespace glintfall {

// Coins, lives and the coin shop: the shop's popups, the store provider and the map's video button.
Module EconomyModule();

}  // namespace glintfall
