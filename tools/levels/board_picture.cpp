/*
 * Draws a level as a still picture and saves it as a PNG. RenderBoard checks the level, sizes a
 * canvas from BoardLayout, has DrawBoard paint it and writes the file. DrawBoard works from back
 * to front: background, header text, then each cell with its piece and its ice. The level is only
 * read and no state is kept between calls, but DrawBoard relies on the tile checks that
 * RenderBoard makes first.
 */
#include "tools/levels/board_picture.h"

namespace glintfall::levels {

namespace {

// Takes channels from 0 to 255 and scales them to the 0 to 1 range of gf::Color, so 255 becomes
// exactly 1.
gf::Color Rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// The cell background's tint by the level's machine family.
gf::Color CellTint(MachineTypes machine) {
    switch (machine) {
        case MachineTypes::Wood: return Rgb(226, 196, 156);
        case MachineTypes::Jewelry: return Rgb(206, 184, 236);
        // Metal leaves the switch for the return below it, which also serves a value outside the
        // enum, so every path returns a tint.
        case MachineTypes::Metal: break;
    }
    return Rgb(206, 212, 222);
}

std::string BackgroundOf(MachineTypes machine) {
    switch (machine) {
        case MachineTypes::Wood: return "Game/BackgroundWood";
        case MachineTypes::Jewelry: return "Game/BackgroundJewelry";
        case MachineTypes::Metal: break;
    }
    return "Game/BackgroundMetal";
}

std::string Title(const Level& level) {
    std::string text = "Level " + std::to_string(level.id) + "  " + std::to_string(level.width) + "x" +
                       std::to_string(level.height) + "  " + std::to_string(level.limit) +
                       (level.limitType == LimitType::Time ? " seconds" : " moves");
    return text;
}

std::string GoalLine(const Level& level) {
    std::string text;
    for (const auto& goal : level.goals) {
        // Missing goals are skipped, and the comma is added only once there is text, so a null
        // first goal leaves no stray separator.
        if (goal != nullptr) {
            text += (text.empty() ? "" : ", ") + goal->ToString();
        }
    }
    return text;
}

}  // namespace

// A row of n cells has n - 1 gaps, with a margin at both ends. CellRect uses the same steps, so a
// change to one must be made in the other.
int BoardLayout::CanvasWidth() const { return 2 * kMargin + width * kCell + (width - 1) * kGap; }
int BoardLayout::CanvasHeight() const { return kHeader + 2 * kMargin + height * kCell + (height - 1) * kGap; }

SDL_Rect BoardLayout::CellRect(int cell) const {
    // Cells are numbered row by row from the top left: on a board 9 wide, cell 11 is column 2 of
    // row 1.
    const int x = cell % width;
    const int y = cell / width;
    return {kMargin + x * (kCell + kGap), kHeader + kMargin + y * (kCell + kGap), kCell, kCell};
}

// An empty result means there is no picture to draw, and DrawBoard tests for it. It is returned
// for random and empty blocks and for a tile that is neither a booster nor a block.
std::string PictureOf(const Level& level, const LevelTile& tile) {
    if (const auto* booster = dynamic_cast<const BoosterTile*>(&tile)) {
        return "Game/" + std::string(ToString(booster->type));
    }
    const auto* block = dynamic_cast<const BlockTile*>(&tile);
    if (block == nullptr) {
        return {};
    }
    switch (block->type) {
        case BlockType::RandomBlock:
        case BlockType::Empty: return {};
        // The block says only that it is a collectable; which one is set for the whole level,
        // hence the level parameter.
        case BlockType::Collectable: return "Game/" + std::string(ToString(level.collectableType));
        default: return "Game/" + std::string(ToString(block->type));
    }
}

void DrawBoard(const Level& level, Canvas& canvas) {
    const BoardLayout layout(level);
    canvas.Clear(kBoardClearColor);
    canvas.Picture(BackgroundOf(level.machineTypes), {0, 0, canvas.Width(), canvas.Height()});
    canvas.Fill({0, 0, canvas.Width(), BoardLayout::kHeader}, Rgb(20, 22, 28, 200));
    const int titleSize = 18;
    canvas.Text(Title(level), BoardLayout::kMargin, 8, titleSize, true, gf::Color::White());
    canvas.Text(GoalLine(level), BoardLayout::kMargin, 8 + canvas.TextHeight(titleSize, true), titleSize, true,
                Rgb(230, 220, 170));

    const int markerSize = 30;
    const int markerHeight = canvas.TextHeight(markerSize, true);
    const SDL_Color m = kRandomCellColor;
    for (int i = 0; i < level.CellCount(); ++i) {
        // The tile is used without a test, so there must be CellCount() tiles and none may be
        // null.
        const LevelTile& tile = *level.tiles[static_cast<std::size_t>(i)];
        const auto* block = dynamic_cast<const BlockTile*>(&tile);
        const SDL_Rect rect = layout.CellRect(i);
        // The test comes before the cell background is drawn, so the board's backdrop shows
        // through the hole and no ice is put on it.
        if (block != nullptr && block->type == BlockType::Empty) {
            continue;  // a hole in the board's shape
        }
        canvas.Picture("Game/CellBackground", rect, CellTint(level.machineTypes));
        if (block != nullptr && block->type == BlockType::RandomBlock) {
            canvas.Fill({rect.x + 10, rect.y + 10, rect.w - 20, rect.h - 20}, Rgb(m.r, m.g, m.b));
            canvas.Text("?", rect.x + rect.w / 2, rect.y + (rect.h - markerHeight) / 2, markerSize, true,
                        Rgb(240, 240, 240), Canvas::Align::Centre);
        } else if (const std::string picture = PictureOf(level, tile); !picture.empty()) {
            canvas.Picture(picture, rect);
        }
        // Ice is drawn last so that it lies over the piece it covers.
        if (tile.blockerType == BlockerType::Ice) {
            canvas.Picture("Game/Ice", rect);
        }
    }
}

bool RenderBoard(const Level& level, const std::filesystem::path& assets, const std::filesystem::path& out,
                 std::string* error) {
    const auto fail = [error](std::string message) {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return false;
    };
    // The product is worked out in long long, so a huge width and height cannot overflow int and
    // match the tile count by accident.
    if (level.width <= 0 || level.height <= 0 ||
        static_cast<long long>(level.tiles.size()) != static_cast<long long>(level.width) * level.height) {
        return fail("the level's tiles do not fill its width x height");
    }
    for (const auto& tile : level.tiles) {
        if (tile == nullptr) {
            return fail("the level has a missing tile");
        }
    }
    const BoardLayout layout(level);
    Canvas canvas;
    std::string startError;
    if (!canvas.Start(assets, layout.CanvasWidth(), layout.CanvasHeight(), kBoardClearColor, &startError)) {
        return fail("cannot start the renderer: " + startError);
    }
    DrawBoard(level, canvas);
    return canvas.SavePng(out, error);
}

}  // namespace glintfall::levels
