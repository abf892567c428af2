#include "game/rules/match_finder.h"

#include <array>

namespace glintfall {

namespace {

// Neighbours in the board's order (above, below, left, right); -1 where off the board.
std::array<int, 4> Neighbours(const Board& board, int cell) {
    const int x = board.X(cell);
    const int y = board.Y(cell);
    return {y > 0 ? cell - board.Width() : -1, y + 1 < board.Height() ? cell + board.Width() : -1,
            x > 0 ? cell - 1 : -1, x + 1 < board.Width() ? cell + 1 : -1};
}

}  // namespace

void MatchFinder::GetMatches(const Board& board, int cell, std::vector<int>& matched) {
    const PieceInfo& start = board.At(cell);
    if (!start.IsBlock()) {
        return;
    }
    const BlockType type = start.blockType;
    bool hasTwin = false;
    board.ForEachNeighbour(cell, [&](int n) { hasTwin = hasTwin || board.At(n).IsBlock(type); });
    if (!hasTwin) {
        return;
    }

    inList.Reset(board.CellCount());
    for (const int already : matched) {
        inList.Insert(already);
    }
    if (inList.Insert(cell)) {
        matched.push_back(cell);
    }
    // An explicit stack keeps the order of the recursive fill without its depth limit.
    stack.clear();
    stack.push_back({cell, 0});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == 4) {
            stack.pop_back();
            continue;
        }
        const int neighbour = Neighbours(board, frame.cell)[static_cast<std::size_t>(frame.next++)];
        if (neighbour >= 0 && board.At(neighbour).IsBlock(type) && inList.Insert(neighbour)) {
            matched.push_back(neighbour);
            stack.push_back({neighbour, 0});
        }
    }
}

}  // namespace glintfall
