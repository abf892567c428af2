#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/common/level.h"
#include "tools/levels/canvas.h"

namespace glintfall::levels {

// Where the starting board is drawn: one rectangle per cell, row-major like the level's tiles.
struct BoardLayout {
    static constexpr int kCell = 64;
    static constexpr int kGap = 4;
    static constexpr int kMargin = 24;
    static constexpr int kHeader = 64;

    explicit BoardLayout(const Level& level) : width(level.width), height(level.height) {}
    int CanvasWidth() const;
    int CanvasHeight() const;
    SDL_Rect CellRect(int cell) const;

    int width;
    int height;
};

// The resource of the picture a tile starts with ("Game/Block3", "Game/Dirt"); empty for a hole
// and for a random cell.
std::string PictureOf(const Level& level, const LevelTile& tile);

// The level's starting board drawn with the game's art: the machine's background, the cell
// backgrounds (none behind holes), every fixed piece, ice over its cells, and a "?" marker on the
// cells that the game fills with a random colour. The canvas must have the layout's size and the
// level width x height tiles.
void DrawBoard(const Level& level, Canvas& canvas);

bool RenderBoard(const Level& level, const std::filesystem::path& assets, const std::filesystem::path& out,
                 std::string* error = nullptr);

// The random-cell marker's fill.
inline constexpr SDL_Color kRandomCellColor{92, 96, 110, 255};
inline constexpr gf::Color kBoardClearColor{40 / 255.0f, 42 / 255.0f, 50 / 255.0f, 1.0f};

}  // namespace glintfall::levels
