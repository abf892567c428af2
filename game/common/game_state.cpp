/*
 * Keeps the level's score and its counts per block and blocker kind, with lookups that never
 * insert an entry.
 */
#include "game/common/game_state.h"

namespace glintfall {

void GameState::Reset() {
    score = 0;
    // Clearing has to come first: emplace leaves an existing key untouched, so old counts would
    // survive the loops.
    collectedBlocks.clear();
    collectedBlockers.clear();
    for (int i = 0; i < kBlockTypeCount; ++i) {
        collectedBlocks.emplace(static_cast<BlockType>(i), 0);
    }
    for (int i = 0; i < kBlockerTypeCount; ++i) {
        collectedBlockers.emplace(static_cast<BlockerType>(i), 0);
    }
}

int GameState::Collected(BlockType type) const {
    const auto it = collectedBlocks.find(type);
    return it == collectedBlocks.end() ? 0 : it->second;
}

int GameState::Collected(BlockerType type) const {
    const auto it = collectedBlockers.find(type);
    return it == collectedBlockers.end() ? 0 : it->second;
}

}  // namespace glintfall
