/*
 * Turns text into a Board and a Board back into text or level tiles. ParseBoard first gathers the
 * cells into rows through ParsePiece and builds the Board only once every row has the same length,
 * so a failure gives nullopt and, if asked for, a message, but no half-filled board. FormatBoard
 * writes the symbols that ParsePiece reads, through FormatPiece; its "?" is for output only and
 * does not parse back.
 */
#include "game/rules/board_notation.h"

#include <array>
#include <charconv>

namespace glintfall {

namespace {

// A letter's place here is the numeric value of its block type, cast directly in both directions:
// 'G' at index 1 stands for value 1. Reordering the letters or the enum's first values changes
// what existing texts mean.
constexpr std::array<char, 8> kColorLetters{'R', 'G', 'B', 'Y', 'P', 'O', 'W', 'K'};

std::optional<PieceInfo> ParsePiece(std::string_view token) {
    if (token.size() == 1) {
        switch (token[0]) {
            case '.': return PieceInfo{};
            case '_': return PieceInfo::Block(BlockType::Empty);
            case 'S': return PieceInfo::Block(BlockType::Stone);
            case 'o': return PieceInfo::Block(BlockType::Ball);
            case '*': return PieceInfo::Block(BlockType::Collectable);
            case 'H': return PieceInfo::Booster(BoosterType::HorizontalBomb);
            case 'V': return PieceInfo::Booster(BoosterType::VerticalBomb);
            case 'D': return PieceInfo::Booster(BoosterType::Dynamite);
            case 'C': return PieceInfo::Booster(BoosterType::ColorBomb);
            default: break;
        }
        for (std::size_t i = 0; i < kColorLetters.size(); ++i) {
            if (kColorLetters[i] == token[0]) {
                return PieceInfo::Block(static_cast<BlockType>(i));
            }
        }
        return std::nullopt;
    }
    // The number is one-based, so "c9" gives the block type with value 8. The whole token must be
    // digits in range: "c9x" stops early, "c0" is below 1, and a number too large for an int sets
    // the error code. A lone "c" has already been turned away above.
    if (token.size() >= 2 && token[0] == 'c') {
        int number = 0;
        const auto [end, ec] = std::from_chars(token.data() + 1, token.data() + token.size(), number);
        if (ec == std::errc() && end == token.data() + token.size() && number >= 1 && number <= kColorCount) {
            return PieceInfo::Block(static_cast<BlockType>(number - 1));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Board> ParseBoard(std::string_view text, std::string* error) {
    const auto fail = [error](std::string message) -> std::optional<Board> {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return std::nullopt;
    };
    // One row is open from the start, so rows.back() is valid before any separator has been read.
    std::vector<std::vector<std::pair<PieceInfo, bool>>> rows(1);
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '/' || ch == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' &&
               text[end] != '/' && text[end] != '\n') {
            ++end;
        }
        std::string_view token = text.substr(i, end - i);
        i = end;
        // A lone "~" keeps its mark and is then reported as an unknown cell, instead of becoming
        // an empty token.
        const bool ice = token.size() > 1 && token.back() == '~';
        if (ice) {
            token.remove_suffix(1);
        }
        const auto piece = ParsePiece(token);
        if (!piece) {
            return fail("unknown cell \"" + std::string(token) + "\"");
        }
        rows.back().emplace_back(*piece, ice);
    }
    // Blank rows come from a closing line break or from "/" followed by a line break. They are
    // dropped before the width check, so the row number in its message counts only rows with
    // cells, from 0.
    std::erase_if(rows, [](const auto& row) { return row.empty(); });
    if (rows.empty()) {
        return fail("no cells");
    }
    const std::size_t width = rows.front().size();
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() != width) {
            return fail("row " + std::to_string(y) + " has " + std::to_string(rows[y].size()) + " cells, expected " +
                        std::to_string(width));
        }
    }
    Board board(static_cast<int>(width), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const int cell = board.Index(static_cast<int>(x), static_cast<int>(y));
            board.Set(cell, rows[y][x].first);
            board.SetIce(cell, rows[y][x].second);
        }
    }
    return board;
}

std::string FormatPiece(const PieceInfo& piece) {
    switch (piece.kind) {
        case PieceKind::None: return ".";
        case PieceKind::Booster:
            switch (piece.boosterType) {
                case BoosterType::HorizontalBomb: return "H";
                case BoosterType::VerticalBomb: return "V";
                case BoosterType::Dynamite: return "D";
                case BoosterType::ColorBomb: return "C";
            }
            return "?";
        case PieceKind::Block: break;
    }
    switch (piece.blockType) {
        case BlockType::Empty: return "_";
        case BlockType::Stone: return "S";
        case BlockType::Ball: return "o";
        case BlockType::Collectable: return "*";
        case BlockType::RandomBlock: return "?";
        default: break;
    }
    // Types past the eight letters are written by number, undoing the subtraction in ParsePiece:
    // value 8 becomes "c9".
    const int number = static_cast<int>(piece.blockType);
    if (number >= 0 && number < static_cast<int>(kColorLetters.size())) {
        return std::string(1, kColorLetters[static_cast<std::size_t>(number)]);
    }
    std::string text(1, 'c');
    text += std::to_string(number + 1);
    return text;
}

std::string FormatBoard(const Board& board) {
    std::string text;
    for (int y = 0; y < board.Height(); ++y) {
        if (y > 0) {
            text += " / ";
        }
        for (int x = 0; x < board.Width(); ++x) {
            if (x > 0) {
                text += ' ';
            }
            const int cell = board.Index(x, y);
            text += FormatPiece(board.At(cell));
            if (board.HasIce(cell)) {
                text += '~';
            }
        }
    }
    return text;
}

// The tiles come out in cell order, the order in which BoardRules::Setup reads a level. The first
// cell without a piece ends the work with nullopt, while a board of no cells gives an empty list,
// which counts as success.
std::optional<std::vector<std::shared_ptr<LevelTile>>> TilesFromBoard(const Board& board, std::string* error) {
    std::vector<std::shared_ptr<LevelTile>> tiles;
    tiles.reserve(static_cast<std::size_t>(board.CellCount()));
    for (int cell = 0; cell < board.CellCount(); ++cell) {
        const PieceInfo& piece = board.At(cell);
        const BlockerType blocker = board.HasIce(cell) ? BlockerType::Ice : BlockerType::None;
        if (piece.IsBlock()) {
            tiles.push_back(std::make_shared<BlockTile>(piece.blockType, blocker));
        } else if (piece.IsBooster()) {
            tiles.push_back(std::make_shared<BoosterTile>(piece.boosterType, blocker));
        } else {
            if (error != nullptr) {
                *error = "cell " + std::to_string(cell) + " has no piece; a level tile needs one";
            }
            return std::nullopt;
        }
    }
    return tiles;
}

}  // namespace glintfall
