#pragma once

#include <array>

#include "core/game_configuration.h"
#include "core/rules/piece_info.h"

namespace glintfall {

// The configuration's scores looked up once per kind, so a tap does not walk the override list
// for every piece. Built from GameConfiguration::GetScore, so the two always agree.
class ScoreTable {
public:
    ScoreTable() = default;
    explicit ScoreTable(const GameConfiguration& config);

    int Piece(const PieceInfo& piece) const {
        switch (piece.kind) {
            case PieceKind::Block:
                return piece.isCollect ? GameConfiguration::kCollectableScore
                                       : blocks[static_cast<std::size_t>(piece.blockType)];
            case PieceKind::Booster: return boosters[static_cast<std::size_t>(piece.boosterType)];
            case PieceKind::None: break;
        }
        return other;
    }
    int Blocker(BlockerType type) const { return blockers[static_cast<std::size_t>(type)]; }

private:
    std::array<int, kBlockTypeCount> blocks{};
    std::array<int, kBoosterTypeCount> boosters{};
    std::array<int, kBlockerTypeCount> blockers{};
    int other = 0;
};

}  // namespace glintfall
