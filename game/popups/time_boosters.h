#pragma once

// The time booster types and their price list live with the shell, which the market, the roulette
// and the timer reduction share.
#include "core/time_boosters.h"
