#pragma once

#include <string>
#include <vector>

namespace glintfall {

// Which saved progress a reset of the game's progress takes away. Coins, lives, boosters, the forge,
// the tutorials, the story, level scores, star totals and order payment marks stay: taking the
// marks too would let a player earn the first-payment rewards again by resetting.
struct ProgressReset {
    static constexpr int kLastLevel = 200;
    static constexpr const char* kNextLevelKey = "next_level";
    static constexpr const char* kOrderSaveFile = "OrderData.json";

    // The preference keys to delete, in the order they go.
    static std::vector<std::string> KeysToDelete();
};

}  // namespace glintfall
