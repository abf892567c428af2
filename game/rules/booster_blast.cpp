/*
 * Works out the cells one booster clears and follows the boosters its blast reaches. Fire empties
 * the per-firing sets and hands the first booster to FireRecursive, which builds that booster's
 * pattern, resolves the boosters in it, and only then reports its own cells. Pattern runs the same
 * pattern step for a single booster, without chaining. Both work in the shared `lists` buffer,
 * where each open level owns the tail from its own start index and must cut it back before
 * returning.
 */
#include "game/rules/booster_blast.h"

namespace glintfall {

namespace {

// Dynamite and colour bombs combine only with their own type, so this compares the exact type; the
// line bombs use GetBombCombo instead.
bool AnyNeighbour(const Board& board, int cell, BoosterType type) {
    bool found = false;
    board.ForEachNeighbour(cell, [&](int n) { found = found || board.At(n).IsBooster(type); });
    return found;
}

}  // namespace

// A bomb of another type outranks one of the same type: a horizontal bomb with a horizontal one
// beside it and a vertical one above gives NonMatching.
BombComboType BoosterBlast::GetBombCombo(const Board& board, int cell) {
    const PieceInfo& self = board.At(cell);
    bool matching = false;
    bool nonMatching = false;
    board.ForEachNeighbour(cell, [&](int n) {
        const PieceInfo& other = board.At(n);
        if (other.IsBomb()) {
            (other.boosterType == self.boosterType ? matching : nonMatching) = true;
        }
    });
    if (nonMatching) {
        return BombComboType::NonMatching;
    }
    return matching ? BombComboType::Matching : BombComboType::None;
}

// Coordinates may lie off the board, so callers can pass y - 1 or x + 2 without checking the
// edges.
void BoosterBlast::AddTile(const Board& board, int x, int y) {
    if (!board.IsValidTile(x, y)) {
        return;
    }
    const int cell = board.Index(x, y);
    const PieceInfo& piece = board.At(cell);
    // Holes and collectables survive every blast.
    if (piece.IsEmpty() || piece.IsBlock(BlockType::Empty) || piece.IsBlock(BlockType::Collectable)) {
        return;
    }
    if (inList.Insert(cell)) {
        lists.push_back(cell);
    }
}

void BoosterBlast::AddRow(const Board& board, int y) {
    for (int x = 0; x < board.Width(); ++x) {
        AddTile(board, x, y);
    }
}

void BoosterBlast::AddColumn(const Board& board, int x) {
    for (int y = 0; y < board.Height(); ++y) {
        AddTile(board, x, y);
    }
}

BombComboType BoosterBlast::Pattern(const Board& board, int cell, const std::vector<ColorBlockType>& colors,
                                    RandomSource& random, std::vector<int>& cells, BlockType* color) {
    // The null outputs are fine because BuildPattern touches none of them. A lone colour bomb
    // still draws from `random` here, so the call advances the stream.
    const Call call{board, colors, random, true, nullptr, nullptr, nullptr};
    const std::size_t start = lists.size();
    const BombComboType combo = BuildPattern(call, cell, color);
    cells.assign(lists.begin() + static_cast<std::ptrdiff_t>(start), lists.end());
    lists.resize(start);
    return combo;
}

BombComboType BoosterBlast::AddDynamitePattern(const Board& board, int cell) {
    const int x = board.X(cell);
    const int y = board.Y(cell);
    BombComboType combo = BombComboType::None;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            AddTile(board, x + dx, y + dy);
        }
    }
    if (AnyNeighbour(board, cell, BoosterType::Dynamite)) {
        combo = BombComboType::Matching;
        // The ring around the 3x3 adds 5 cells above, 6 at the sides and 5 below, making 5x5. In a
        // corner the edges cut this to at most 9 cells.
        for (int dx = -2; dx <= 2; ++dx) {
            AddTile(board, x + dx, y - 2);
        }
        for (int dy = -1; dy <= 1; ++dy) {
            AddTile(board, x - 2, y + dy);
            AddTile(board, x + 2, y + dy);
        }
        for (int dx = -2; dx <= 2; ++dx) {
            AddTile(board, x + dx, y + 2);
        }
    }
    return combo;
}

BombComboType BoosterBlast::AddColorBombPattern(const Call& call, int cell, BlockType* color) {
    const Board& board = call.board;
    const std::vector<ColorBlockType>& colors = call.colors;
    const int x = board.X(cell);
    const int y = board.Y(cell);
    BombComboType combo = BombComboType::None;
    // A pair of colour bombs takes every colour block and draws nothing, so `color` keeps the
    // value the caller gave it.
    if (AnyNeighbour(board, cell, BoosterType::ColorBomb)) {
        combo = BombComboType::Matching;
        for (int c = 0; c < board.CellCount(); ++c) {
            const PieceInfo& piece = board.At(c);
            if (piece.IsBlock() && IsColorType(piece.blockType)) {
                AddTile(board, board.X(c), board.Y(c));
            }
        }
        // Boosters are not colour blocks, so the loop above skipped this bomb and its twins; they
        // have to be listed explicitly.
        AddTile(board, x, y);
        board.ForEachNeighbour(cell, [&](int n) {
            if (board.At(n).IsBooster(BoosterType::ColorBomb)) {
                AddTile(board, board.X(n), board.Y(n));
            }
        });
    } else {
        // With no colours there is no draw, and the bomb clears just its own cell.
        if (!colors.empty()) {
            const int pick = call.random.Range(0, static_cast<int>(colors.size()));
            const BlockType target = ToBlockType(colors[static_cast<std::size_t>(pick)]);
            if (color != nullptr) {
                *color = target;
            }
            for (int c = 0; c < board.CellCount(); ++c) {
                if (board.At(c).IsBlock(target)) {
                    AddTile(board, board.X(c), board.Y(c));
                }
            }
        }
        AddTile(board, x, y);
    }
    return combo;
}

BombComboType BoosterBlast::BuildPattern(const Call& call, int cell, BlockType* color) {
    const Board& board = call.board;
    // Duplicates are dropped per pattern only. A nested booster resets this set too, so a pattern
    // must be complete before its chain is followed.
    inList.Reset(board.CellCount());
    const int x = board.X(cell);
    const int y = board.Y(cell);
    const PieceInfo& self = board.At(cell);
    BombComboType combo = BombComboType::None;
    switch (self.boosterType) {
        case BoosterType::HorizontalBomb:
            AddRow(board, y);
            combo = GetBombCombo(board, cell);
            if (combo == BombComboType::Matching) {
                AddRow(board, y - 1);
                AddRow(board, y + 1);
            } else if (combo == BombComboType::NonMatching) {
                AddColumn(board, x);
            }
            break;
        case BoosterType::VerticalBomb:
            AddColumn(board, x);
            combo = GetBombCombo(board, cell);
            if (combo == BombComboType::Matching) {
                AddColumn(board, x - 1);
                AddColumn(board, x + 1);
            } else if (combo == BombComboType::NonMatching) {
                AddRow(board, y);
            }
            break;
        case BoosterType::Dynamite: combo = AddDynamitePattern(board, cell); break;
        case BoosterType::ColorBomb: combo = AddColorBombPattern(call, cell, color); break;
    }
    return combo;
}

void BoosterBlast::FireRecursive(const Call& call, int cell, int parent) {
    const Board& board = call.board;
    // This booster's list sits at the end of the shared buffer while the boosters it reached
    // resolve after it; the buffer is cut back when it is done.
    const std::size_t start = lists.size();
    BlastActivation activation;
    activation.cell = cell;
    activation.type = board.At(cell).boosterType;
    // The order is the index this record gets in `activations`, so a parent's order is lower than
    // those of the boosters it sets off.
    activation.order = static_cast<int>(call.activations->size());
    activation.parent = parent;

    activation.combo = BuildPattern(call, cell, &activation.color);
    call.activations->push_back(activation);
    const int order = activation.order;

    const std::size_t end = lists.size();
    if (call.chain) {
        // Indices are used because nested calls grow `lists` and may reallocate it. `end` is fixed
        // beforehand, and each nested call restores the size to it.
        for (std::size_t i = start; i < end; ++i) {
            const int hit = lists[i];
            // Marking a booster before it fires stops two boosters within each other's reach from
            // recursing forever.
            if (board.At(hit).IsBooster() && used.Insert(hit)) {
                FireRecursive(call, hit, order);
            }
        }
    }
    // Running after the chain credits a shared cell to the deeper booster. If a lone horizontal
    // bomb on a full row of 8 reaches a distant dynamite away from the edges, the dynamite gets
    // its 9 cells and the bomb the 5 left in the row.
    for (std::size_t i = start; i < end; ++i) {
        const int hit = lists[i];
        if (inDestroy.Insert(hit)) {
            call.toDestroy->push_back(hit);
            if (call.destroyedBy != nullptr) {
                call.destroyedBy->push_back(order);
            }
        }
    }
    lists.resize(start);
}

void BoosterBlast::Fire(const Board& board, int cell, const std::vector<ColorBlockType>& colors,
                        RandomSource& random, bool chain, std::vector<int>& toDestroy,
                        std::vector<BlastActivation>& activations, std::vector<int>* destroyedBy) {
    // The output vectors are appended to, not cleared, and `inDestroy` knows nothing of cells
    // already in `toDestroy`.
    const Call call{board, colors, random, chain, &toDestroy, &activations, destroyedBy};
    lists.clear();
    used.Reset(board.CellCount());
    inDestroy.Reset(board.CellCount());
    // The first booster lies in its own pattern, so without this mark it would fire a second time.
    used.Insert(cell);
    FireRecursive(call, cell, -1);
}

}  // namespace glintfall
