/*
 * Starts the game: main builds one object per module and hands the list, with the command line, to
 * RunGame, whose return value becomes the exit code.
 */
#include "core/core_module.h"
#include "daily_reward/daily_reward_module.h"
#include "decoration/decoration_module.h"
#include "economy/economy_module.h"
#include "forge/forge_module.h"
#include "game/game_module.h"
#include "roulette/roulette_module.h"
#include "services/services_module.h"

// The game is the list of its modules; each registers its own scenes, popups, services and commands.
int main(int argc, char** argv) {
    // Elements of a braced list are evaluated left to right, so the modules are built and listed
    // in the order written here.
    return glintfall::RunGame(argc, argv, {
                                              glintfall::CoreModule(),
                                              glintfall::ServicesModule(),
                                              glintfall::EconomyModule(),
                                              glintfall::GameModule(),
                                              glintfall::ForgeModule(),
                                              glintfall::RouletteModule(),
                                              glintfall::DailyRewardModule(),
                                              glintfall::DecorationModule(),
                                          });
}
