#pragma once

#include <map>

#include "core/rules/board_enums.h"

namespace glintfall {

// The running tally of the level being played.
class GameState {
public:
    GameState() { Reset(); }

    // Every block and blocker kind is present with 0 afterwards, so lookups never miss.
    void Reset();

    int score = 0;
    std::map<BlockType, int> collectedBlocks;
    std::map<BlockerType, int> collectedBlockers;

    // Lookups that also work on a const tally; a kind that is absent counts 0.
    int Collected(BlockType type) const;
    int Collected(BlockerType type) const;
};

}  // namespace glintfall
