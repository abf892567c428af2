#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/level.h"
#include "game/rules/board.h"

namespace glintfall {

// A short text form of a board for fixtures, tools and failure messages. Rows are separated by
// '/' or a line break, cells by spaces:
//   R G B Y P O W K   Block1 .. Block8        c9 .. c24   any colour by number (c1 works too)
//   .  no piece        _  hole (Empty)          S stone     o ball     * collectable
//   H  horizontal bomb V  vertical bomb         D dynamite  C colour bomb
// A trailing '~' puts ice over the cell: "R~", ".~".
// Example: "R R G / R _ S".
std::optional<Board> ParseBoard(std::string_view text, std::string* error = nullptr);
std::string FormatBoard(const Board& board);
std::string FormatPiece(const PieceInfo& piece);

// The level tiles that lay out `board` (cells without a piece cannot be tiles and are rejected).
std::optional<std::vector<std::shared_ptr<LevelTile>>> TilesFromBoard(const Board& board,
                                                                      std::string* error = nullptr);

}  // namespace glintfall
