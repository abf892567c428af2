#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "core/rules/board_enums.h"

namespace glintfall {

// Where the cells of a board stand in the world. Pieces are laid out on a grid of one piece size
// plus the spacing, then the whole grid is shifted so its middle sits on x = 0 and on `centreY`.
struct BoardGeometry {
    int width = 0;
    int height = 0;
    float blockWidth = 0.0f;
    float blockHeight = 0.0f;
    float horizontalSpacing = 0.0f;
    float verticalSpacing = 0.0f;

    float StepX() const { return blockWidth + horizontalSpacing; }
    float StepY() const { return blockHeight + verticalSpacing; }
    // Distance between the centres of the outermost cells.
    float SpanX() const { return StepX() * static_cast<float>(width - 1); }
    float SpanY() const { return StepY() * static_cast<float>(height - 1); }
    // The grid position of a cell before centring: rows grow downwards.
    gf::Vec2 GridPosition(int x, int y) const {
        return {static_cast<float>(x) * StepX(), -static_cast<float>(y) * StepY()};
    }
    gf::Vec2 Centred(gf::Vec2 grid, float centreY) const {
        return {grid.x - SpanX() * 0.5f, grid.y + SpanY() * 0.5f + centreY};
    }
};

// The centres of every cell, row-major from the top-left.
std::vector<gf::Vec2> CellPositions(const BoardGeometry& geometry, float centreY);

// The camera's orthographic half-height that shows the whole board with three quarters of a piece
// of margin around it: the board's height when the screen is wider than the board, else enough
// height for the board's width to fit.
float FitCameraHalfHeight(const BoardGeometry& geometry, float screenWidth, float screenHeight);

// The limit counter's text: the number of moves, or minutes and seconds as "MM:SS".
std::string FormatLimit(LimitType type, int limit);

}  // namespace glintfall
