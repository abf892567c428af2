#pragma once

#include <cstdint>
#include <vector>

#include "core/rules/piece_info.h"

namespace glintfall {

// The board's cells with no engine object: what stands in each cell and whether ice covers it.
// Cells are row-major from the top-left, index x + y * width; row 0 is the top row.
class Board {
public:
    Board() = default;
    Board(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    int CellCount() const { return width * height; }

    bool IsValidTile(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    int Index(int x, int y) const { return x + y * width; }
    int X(int cell) const { return cell % width; }
    int Y(int cell) const { return cell / width; }

    const PieceInfo& At(int cell) const { return pieces[static_cast<std::size_t>(cell)]; }
    const PieceInfo& At(int x, int y) const { return At(Index(x, y)); }
    void Set(int cell, const PieceInfo& piece) { pieces[static_cast<std::size_t>(cell)] = piece; }
    void Clear(int cell) { pieces[static_cast<std::size_t>(cell)] = PieceInfo{}; }

    bool HasIce(int cell) const { return ice[static_cast<std::size_t>(cell)] != 0; }
    void SetIce(int cell, bool covered) { ice[static_cast<std::size_t>(cell)] = covered ? 1 : 0; }

    // The four neighbours in the board's fixed order: above, below, left, right. Cells outside
    // the board are skipped.
    template <typename Visit>
    void ForEachNeighbour(int cell, Visit&& visit) const {
        const int x = X(cell);
        const int y = Y(cell);
        if (y > 0) visit(cell - width);
        if (y + 1 < height) visit(cell + width);
        if (x > 0) visit(cell - 1);
        if (x + 1 < width) visit(cell + 1);
    }

    int Count(const PieceInfo& piece) const;
    int IceCount() const;

    friend bool operator==(const Board&, const Board&) = default;

private:
    int width = 0;
    int height = 0;
    std::vector<PieceInfo> pieces;
    std::vector<std::uint8_t> ice;
};

}  // namespace glintfall
