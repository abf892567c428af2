#pragma once

#include "core/module.h"

namespace glintfall {

// The services: the analytics provider and the advertising provider (the local ones, unless the
// engine has one already).
Module ServicesModule();

}  // namespace glintfall
