#pragma once

#include "core/module.h"

namespace glintfall {

// The idle forge: the "ForgeScene" and its popups.
Module ForgeModule();

}  // namespace glintfall
