#include "tools/levels/board_picture.h"

namespace glintfall::levels {

namespace {

// The cell background's tint by the level's machine family.
SDL_Color CellTint(MachineTypes machine) {
    switch (machine) {
        case MachineTypes::Wood: return {226, 196, 156, 255};
        case MachineTypes::Jewelry: return {206, 184, 236, 255};
        case MachineTypes::Metal: break;
    }
    return {206, 212, 222, 255};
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
        if (goal != nullptr) {
            text += (text.empty() ? "" : ", ") + goal->ToString();
        }
    }
    return text;
}

}  // namespace

int BoardLayout::CanvasWidth() const { return 2 * kMargin + width * kCell + (width - 1) * kGap; }
int BoardLayout::CanvasHeight() const { return kHeader + 2 * kMargin + height * kCell + (height - 1) * kGap; }

SDL_Rect BoardLayout::CellRect(int cell) const {
    const int x = cell % width;
    const int y = cell / width;
    return {kMargin + x * (kCell + kGap), kHeader + kMargin + y * (kCell + kGap), kCell, kCell};
}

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
        case BlockType::Collectable: return "Game/" + std::string(ToString(level.collectableType));
        default: return "Game/" + std::string(ToString(block->type));
    }
}

Canvas DrawBoard(const Level& level, ArtBox& art, TextPainter& title, TextPainter& marker) {
    const BoardLayout layout(level);
    Canvas canvas(layout.CanvasWidth(), layout.CanvasHeight(), {40, 42, 50, 255});
    if (!canvas.Valid()) {
        return canvas;
    }
    canvas.Draw(art.Get(BackgroundOf(level.machineTypes), canvas.Width(), canvas.Height()),
                {0, 0, canvas.Width(), canvas.Height()});
    canvas.Fill({0, 0, canvas.Width(), BoardLayout::kHeader}, {20, 22, 28, 200});
    title.Draw(canvas, Title(level), BoardLayout::kMargin, 8, {255, 255, 255, 255});
    title.Draw(canvas, GoalLine(level), BoardLayout::kMargin, 8 + title.Height(), {230, 220, 170, 255});

    const int cell = BoardLayout::kCell;
    for (int i = 0; i < level.CellCount(); ++i) {
        const LevelTile& tile = *level.tiles[static_cast<std::size_t>(i)];
        const auto* block = dynamic_cast<const BlockTile*>(&tile);
        const SDL_Rect rect = layout.CellRect(i);
        if (block != nullptr && block->type == BlockType::Empty) {
            continue;  // a hole in the board's shape
        }
        canvas.Draw(art.Get("Game/CellBackground", cell, cell), rect, CellTint(level.machineTypes));
        if (block != nullptr && block->type == BlockType::RandomBlock) {
            const SDL_Rect inner{rect.x + 10, rect.y + 10, rect.w - 20, rect.h - 20};
            canvas.Fill(inner, kRandomCellColor);
            marker.Draw(canvas, "?", rect.x + rect.w / 2, rect.y + (rect.h - marker.Height()) / 2,
                        {240, 240, 240, 255}, TextPainter::Align::Centre);
        } else if (const std::string picture = PictureOf(level, tile); !picture.empty()) {
            canvas.Draw(art.Get(picture, cell, cell), rect);
        }
        if (tile.blockerType == BlockerType::Ice) {
            canvas.Draw(art.Get("Game/Ice", cell, cell), rect);
        }
    }
    return canvas;
}

bool RenderBoard(const Level& level, const std::filesystem::path& assets, const std::filesystem::path& out,
                 std::string* error) {
    const auto fail = [error](std::string message) {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return false;
    };
    if (level.width <= 0 || level.height <= 0 ||
        static_cast<long long>(level.tiles.size()) != static_cast<long long>(level.width) * level.height) {
        return fail("the level's tiles do not fill its width x height");
    }
    for (const auto& tile : level.tiles) {
        if (tile == nullptr) {
            return fail("the level has a missing tile");
        }
    }
    DrawingSession session;
    if (!session.Ok()) {
        return fail("cannot start SDL: " + session.Error());
    }
    ArtBox art(assets);
    TextPainter title(assets, 18, true);
    TextPainter marker(assets, 30, true);
    Canvas canvas = DrawBoard(level, art, title, marker);
    if (!canvas.Valid()) {
        return fail("cannot make a picture of that size");
    }
    return canvas.SavePng(out, error);
}

}  // namespace glintfall::levels
