/*
 * Builds a board with both cell arrays sized to width times height and counts over them; a
 * negative side becomes zero, which leaves no cells at all.
 */
#include "game/rules/board.h"

#include <algorithm>

namespace glintfall {

Board::Board(int width, int height)
    : width(std::max(0, width)),
      height(std::max(0, height)),
      pieces(static_cast<std::size_t>(this->width * this->height)),
      ice(static_cast<std::size_t>(this->width * this->height), 0) {}

int Board::Count(const PieceInfo& piece) const {
    return static_cast<int>(std::count(pieces.begin(), pieces.end(), piece));
}

int Board::IceCount() const { return static_cast<int>(std::count(ice.begin(), ice.end(), 1)); }

}  // namespace glintfall
