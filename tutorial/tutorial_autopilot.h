#pragma once

namespace gf {
class Autopilot;
}

namespace glintfall {

// tap-tutorial-block: once the board takes taps, presses a block of the largest group the tutorial
// highlighted (the type the taps are locked to), as a player following the glow would.
void RegisterTutorialAutopilot(gf::Autopilot& autopilot);

}  // namespace glintfall
