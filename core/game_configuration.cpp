#include "core/game_configuration.h"

namespace glintfall {

namespace {

template <typename Override, typename Type>
int FirstOverride(const std::vector<std::shared_ptr<TileScoreOverride>>& overrides, Type type, int fallback) {
    for (const auto& entry : overrides) {
        if (const auto* typed = dynamic_cast<const Override*>(entry.get()); typed != nullptr && typed->type == type) {
            return typed->score;
        }
    }
    return fallback;
}

std::string Describe(std::string_view typeName, int score) {
    return std::string(typeName) + ": " + std::to_string(score);
}

}  // namespace

std::string BlockScore::ToString() const { return Describe(glintfall::ToString(type), score); }
std::string BlockerScore::ToString() const { return Describe(glintfall::ToString(type), score); }
std::string BoosterScore::ToString() const { return Describe(glintfall::ToString(type), score); }

int GameConfiguration::GetScore(BlockType type, bool isCollect) const {
    if (isCollect) {
        return kCollectableScore;
    }
    return FirstOverride<BlockScore>(tileScoreOverrides, type, defaultTileScore);
}

int GameConfiguration::GetScore(BoosterType type) const {
    return FirstOverride<BoosterScore>(tileScoreOverrides, type, defaultTileScore);
}

int GameConfiguration::GetScore(const PieceInfo& piece) const {
    switch (piece.kind) {
        case PieceKind::Block: return GetScore(piece.blockType, piece.isCollect);
        case PieceKind::Booster: return GetScore(piece.boosterType);
        case PieceKind::None: break;
    }
    return defaultTileScore;
}

int GameConfiguration::GetBlockerScore(BlockerType type) const {
    return FirstOverride<BlockerScore>(tileScoreOverrides, type, defaultTileScore);
}

}  // namespace glintfall
