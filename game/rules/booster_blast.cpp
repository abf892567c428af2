#include "game/rules/booster_blast.h"

namespace glintfall {

namespace {

bool AnyNeighbour(const Board& board, int cell, BoosterType type) {
    bool found = false;
    board.ForEachNeighbour(cell, [&](int n) { found = found || board.At(n).IsBooster(type); });
    return found;
}

}  // namespace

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

void BoosterBlast::AddTile(int x, int y) {
    if (!board->IsValidTile(x, y)) {
        return;
    }
    const int cell = board->Index(x, y);
    const PieceInfo& piece = board->At(cell);
    // Holes and collectables survive every blast.
    if (piece.IsEmpty() || piece.IsBlock(BlockType::Empty) || piece.IsBlock(BlockType::Collectable)) {
        return;
    }
    if (inList.Insert(cell)) {
        lists.push_back(cell);
    }
}

void BoosterBlast::AddRow(int y) {
    for (int x = 0; x < board->Width(); ++x) {
        AddTile(x, y);
    }
}

void BoosterBlast::AddColumn(int x) {
    for (int y = 0; y < board->Height(); ++y) {
        AddTile(x, y);
    }
}

BombComboType BoosterBlast::Pattern(const Board& board, int cell, const std::vector<ColorBlockType>& colors,
                                    RandomSource& random, std::vector<int>& cells, BlockType* color) {
    this->board = &board;
    this->colors = &colors;
    this->random = &random;
    const std::size_t start = lists.size();
    const BombComboType combo = BuildPattern(cell, color);
    cells.assign(lists.begin() + static_cast<std::ptrdiff_t>(start), lists.end());
    lists.resize(start);
    return combo;
}

BombComboType BoosterBlast::BuildPattern(int cell, BlockType* color) {
    const Board& board = *this->board;
    const std::vector<ColorBlockType>& colors = *this->colors;
    inList.Reset(board.CellCount());
    const int x = board.X(cell);
    const int y = board.Y(cell);
    const PieceInfo& self = board.At(cell);
    BombComboType combo = BombComboType::None;
    switch (self.boosterType) {
        case BoosterType::HorizontalBomb:
            AddRow(y);
            combo = GetBombCombo(board, cell);
            if (combo == BombComboType::Matching) {
                AddRow(y - 1);
                AddRow(y + 1);
            } else if (combo == BombComboType::NonMatching) {
                AddColumn(x);
            }
            break;
        case BoosterType::VerticalBomb:
            AddColumn(x);
            combo = GetBombCombo(board, cell);
            if (combo == BombComboType::Matching) {
                AddColumn(x - 1);
                AddColumn(x + 1);
            } else if (combo == BombComboType::NonMatching) {
                AddRow(y);
            }
            break;
        case BoosterType::Dynamite:
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    AddTile(x + dx, y + dy);
                }
            }
            if (AnyNeighbour(board, cell, BoosterType::Dynamite)) {
                combo = BombComboType::Matching;
                for (int dx = -2; dx <= 2; ++dx) {
                    AddTile(x + dx, y - 2);
                }
                for (int dy = -1; dy <= 1; ++dy) {
                    AddTile(x - 2, y + dy);
                    AddTile(x + 2, y + dy);
                }
                for (int dx = -2; dx <= 2; ++dx) {
                    AddTile(x + dx, y + 2);
                }
            }
            break;
        case BoosterType::ColorBomb:
            if (AnyNeighbour(board, cell, BoosterType::ColorBomb)) {
                combo = BombComboType::Matching;
                for (int c = 0; c < board.CellCount(); ++c) {
                    const PieceInfo& piece = board.At(c);
                    if (piece.IsBlock() && IsColorType(piece.blockType)) {
                        AddTile(board.X(c), board.Y(c));
                    }
                }
                AddTile(x, y);
                board.ForEachNeighbour(cell, [&](int n) {
                    if (board.At(n).IsBooster(BoosterType::ColorBomb)) {
                        AddTile(board.X(n), board.Y(n));
                    }
                });
            } else {
                if (!colors.empty()) {
                    const int pick = random->Range(0, static_cast<int>(colors.size()));
                    const BlockType target = ToBlockType(colors[static_cast<std::size_t>(pick)]);
                    if (color != nullptr) {
                        *color = target;
                    }
                    for (int c = 0; c < board.CellCount(); ++c) {
                        if (board.At(c).IsBlock(target)) {
                            AddTile(board.X(c), board.Y(c));
                        }
                    }
                }
                AddTile(x, y);
            }
            break;
    }
    return combo;
}

void BoosterBlast::FireRecursive(int cell, int parent) {
    // This booster's list sits at the end of the shared buffer while the boosters it reached
    // resolve after it; the buffer is cut back when it is done.
    const std::size_t start = lists.size();
    BlastActivation activation;
    activation.cell = cell;
    activation.type = board->At(cell).boosterType;
    activation.order = static_cast<int>(activations->size());
    activation.parent = parent;

    activation.combo = BuildPattern(cell, &activation.color);
    activations->push_back(activation);
    const int order = activation.order;

    const std::size_t end = lists.size();
    if (chain) {
        for (std::size_t i = start; i < end; ++i) {
            const int hit = lists[i];
            if (board->At(hit).IsBooster() && used.Insert(hit)) {
                FireRecursive(hit, order);
            }
        }
    }
    for (std::size_t i = start; i < end; ++i) {
        const int hit = lists[i];
        if (inDestroy.Insert(hit)) {
            toDestroy->push_back(hit);
            if (destroyedBy != nullptr) {
                destroyedBy->push_back(order);
            }
        }
    }
    lists.resize(start);
}

void BoosterBlast::Fire(const Board& board, int cell, const std::vector<ColorBlockType>& colors,
                        RandomSource& random, bool chain, std::vector<int>& toDestroy,
                        std::vector<BlastActivation>& activations, std::vector<int>* destroyedBy) {
    this->board = &board;
    this->colors = &colors;
    this->random = &random;
    this->chain = chain;
    this->toDestroy = &toDestroy;
    this->activations = &activations;
    this->destroyedBy = destroyedBy;
    lists.clear();
    used.Reset(board.CellCount());
    inDestroy.Reset(board.CellCount());
    used.Insert(cell);
    FireRecursive(cell, -1);
}

}  // namespace glintfall
