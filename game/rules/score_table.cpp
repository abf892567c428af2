/*
 * Copies the configuration's scores into arrays indexed by type, so a table already built does not
 * follow later changes to the configuration.
 */
#include "game/rules/score_table.h"

namespace glintfall {

ScoreTable::ScoreTable(const GameConfiguration& config) : other(config.defaultTileScore) {
    for (int i = 0; i < kBlockTypeCount; ++i) {
        // Collectable blocks are not covered here; Piece gives them their own constant.
        blocks[static_cast<std::size_t>(i)] = config.GetScore(static_cast<BlockType>(i), false);
    }
    for (int i = 0; i < kBoosterTypeCount; ++i) {
        boosters[static_cast<std::size_t>(i)] = config.GetScore(static_cast<BoosterType>(i));
    }
    for (int i = 0; i < kBlockerTypeCount; ++i) {
        blockers[static_cast<std::size_t>(i)] = config.GetBlockerScore(static_cast<BlockerType>(i));
    }
}

}  // namespace glintfall
