#pragma once

#include <vector>

#include "core/core_module.h"
#include "core/module.h"
#include "daily_reward/daily_reward_module.h"
#include "decoration/decoration_module.h"
#include "economy/economy_module.h"
#include "forge/forge_module.h"
#include "forge/timer_reduction/timer_reduction_module.h"
#include "game/game_module.h"
#include "home/home_module.h"
#include "map/map_module.h"
#include "roulette/roulette_module.h"
#include "services/services_module.h"
#include "tutorial/tutorial_module.h"

namespace glintfall {

// The game is the list of its modules; each registers its own scenes, popups,
// services and commands. The tools that need the whole game take the same list.
inline std::vector<Module> GameModules() {
    // The home module right after the core: the gear it puts on the map and the forge goes on
    // before the services and the economy dress those scenes.
    return {
        CoreModule(),   HomeModule(),     ServicesModule(), EconomyModule(),        GameModule(),
        MapModule(),    ForgeModule(),    TimerReductionModule(), RouletteModule(), DailyRewardModule(),
        DecorationModule(), TutorialModule(),
    };
}

}  // namespace glintfall
