/*
 * Builds boards, treating negative dimensions as zero and starting cells without piece or ice, and
 * counts cells by comparing a whole piece value or the ice flag.
 */
#include "game/rules/board.h"

#include <algorithm>

namespace glintfall {

Board::Board(int columns, int rows)
    : width(std::max(0, columns)),
      height(std::max(0, rows)),
      pieces(static_cast<std::size_t>(this->width * this->height)),
      ice(static_cast<std::size_t>(this->width * this->height), 0) {}

int Board::Count(const PieceInfo& piece) const {
    return static_cast<int>(std::count(pieces.begin(), pieces.end(), piece));
}

int Board::IceCount() const { return static_cast<int>(std::count(ice.begin(), ice.end(), 1)); }

}  // namespace glintfall
