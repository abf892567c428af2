#pragma once

#include <vector>

#include "core/rules/board_enums.h"
#include "game/rules/board.h"
#include "game/rules/cell_set.h"
#include "game/rules/random_source.h"

namespace glintfall {

// One booster going off within a firing, in the order they were resolved.
struct BlastActivation {
    int cell = -1;
    BoosterType type = BoosterType::HorizontalBomb;
    BombComboType combo = BombComboType::None;
    int order = 0;
    int parent = -1;
    BlockType color = BlockType::RandomBlock;
};

// Works out which cells a booster's blast clears, and the chain of boosters it sets off. The
// board is not changed: every booster of a chain sees the board as it stood when the first fired,
// its own neighbours included.
class BoosterBlast {
public:
    // Appends to `toDestroy` the cells to clear, each once, deepest chain first. With `chain`
    // false a booster caught in the blast is cleared without firing.
    void Fire(const Board& board, int cell, const std::vector<ColorBlockType>& colors, RandomSource& random,
              bool chain, std::vector<int>& toDestroy, std::vector<BlastActivation>& activations,
              std::vector<int>* destroyedBy);

    // The pattern of one booster on its own, in the order it lists the cells (its own cell
    // included). `color` receives the colour bomb's drawn colour.
    BombComboType Pattern(const Board& board, int cell, const std::vector<ColorBlockType>& colors,
                          RandomSource& random, std::vector<int>& cells, BlockType* color);

    static BombComboType GetBombCombo(const Board& board, int cell);

private:
    // The arguments of one call, passed down its recursion; nothing of them outlives the call.
    struct Call {
        const Board& board;
        const std::vector<ColorBlockType>& colors;
        RandomSource& random;
        bool chain = true;
        std::vector<int>* toDestroy = nullptr;
        std::vector<BlastActivation>* activations = nullptr;
        std::vector<int>* destroyedBy = nullptr;
    };

    BombComboType BuildPattern(const Call& call, int cell, BlockType* color);
    BombComboType AddDynamitePattern(const Board& board, int cell);
    BombComboType AddColorBombPattern(const Call& call, int cell, BlockType* color);
    void FireRecursive(const Call& call, int cell, int parent);
    void AddTile(const Board& board, int x, int y);
    void AddRow(const Board& board, int y);
    void AddColumn(const Board& board, int x);

    // Scratch storage kept between calls so a firing allocates nothing once warmed up.
    std::vector<int> lists;  // the pattern lists of the open recursion levels, end to end
    CellSet inList;
    CellSet used;
    CellSet inDestroy;
};

}  // namespace glintfall
