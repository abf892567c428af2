#pragma once

#include <vector>

#include "game/rules/board.h"
#include "game/rules/cell_set.h"

namespace glintfall {

// Flood fill of identical blocks. Only the block type counts: ice does not split a group.
class MatchFinder {
public:
    // Appends to `matched` the group of blocks of the same type as the block in `cell`, depth
    // first in neighbour order, skipping cells already in `matched`. Appends nothing when the
    // block has no identical neighbour or the cell holds no block.
    void GetMatches(const Board& board, int cell, std::vector<int>& matched);

private:
    struct Frame {
        int cell;
        int next;  // index of the neighbour to look at next
    };
    CellSet inList;
    std::vector<Frame> stack;
};

}  // namespace glintfall
