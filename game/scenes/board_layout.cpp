#include "game/scenes/board_layout.h"

#include <algorithm>
#include <cstdio>

namespace glintfall {

std::vector<gf::Vec2> CellPositions(const BoardGeometry& geometry, float centreY) {
    std::vector<gf::Vec2> positions;
    positions.reserve(static_cast<std::size_t>(std::max(0, geometry.width * geometry.height)));
    for (int y = 0; y < geometry.height; ++y) {
        for (int x = 0; x < geometry.width; ++x) {
            positions.push_back(geometry.Centred(geometry.GridPosition(x, y), centreY));
        }
    }
    return positions;
}

float FitCameraHalfHeight(const BoardGeometry& geometry, float screenWidth, float screenHeight) {
    const float boardWidth = geometry.SpanX() + 1.5f * geometry.blockWidth;
    const float boardHeight = geometry.SpanY() + 1.5f * geometry.blockHeight;
    // The 30 extra pixels keep a sliver of room for the status bar of phones that draw over the game.
    const float screenRatio = screenWidth / (screenHeight + 30.0f);
    if (boardHeight <= 0.0f || screenRatio <= 0.0f) {
        return std::max(boardHeight, 1.0f) * 0.5f;
    }
    const float boardRatio = boardWidth / boardHeight;
    if (screenRatio >= boardRatio) {
        return boardHeight * 0.5f;
    }
    // A half-height of h shows a width of 2 h times the screen ratio, so the width fits at this one.
    return boardWidth * 0.5f / screenRatio;
}

std::string FormatLimit(LimitType type, int limit) {
    if (type == LimitType::Moves) {
        return std::to_string(limit);
    }
    const int seconds = std::max(0, limit);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace glintfall
