#pragma once

#include <string>

namespace gf {
class Autopilot;
class Engine;
struct LaunchOptions;
}  // namespace gf

namespace glintfall {

// "--level N": play level N straight away.
inline constexpr const char* kLevelOption = "--level";
inline constexpr const char* kLevelOptionHelp = "--level N        open the board on level N";

// Adds the board's script commands:
//   tap-cell X Y   taps the cell at column X, row Y of the current board once the board is idle
//                  (nothing falling, no popup open, play going on); fails after `timeoutSeconds`
//                  of game time without the board becoming ready.
//   tap-best-group [N]  N moves of a player after chains and combos, replaying a level that ends
//                  on the way; tap-wasted-move, waste-moves  moves of a player wasting the level.
void RegisterBoardAutopilot(gf::Autopilot& autopilot, double timeoutSeconds = 30.0);

// Applies "--level N" when it was given: the game manager is made now with level N chosen, and the
// first scene becomes "GameScene". False, with the reason, for a value that is not a level number.
bool ApplyBoardLaunchOptions(gf::Engine& engine, const gf::LaunchOptions& options, std::string& firstScene,
                             std::string* error);

}  // namespace glintfall
