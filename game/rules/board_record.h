#pragma once

#include <vector>

#include "core/rules/board_enums.h"
#include "core/rules/piece_info.h"

namespace glintfall {

enum class BoardEventKind : std::uint8_t {
    PieceDestroyed,        // cell, piece, score, cause, chain (the activation whose blast took it, or -1)
    IceBroken,             // cell, score
    BoosterCreated,        // cell, piece (the booster)
    BoosterFired,          // cell, piece, combo, chain, chainParent, color
    PieceFell,             // fromCell -> cell, piece
    PieceSpawned,          // cell, piece, rowsAbove (how many cells above the top row it starts)
    PieceReplaced,         // cell, piece (the old one, back to its pool without scoring)
    CollectableCollected,  // cell, piece, score
};

enum class DestroyCause : std::uint8_t {
    Group,        // a piece of the tapped group
    NextToGroup,  // a ball or stone beside the group
    Blast,        // caught in a booster's pattern
};

// One thing that happened on the board, in the order it happened.
struct BoardEvent {
    BoardEventKind kind = BoardEventKind::PieceDestroyed;
    int cell = -1;
    int fromCell = -1;
    PieceInfo piece;
    int score = 0;
    DestroyCause cause = DestroyCause::Group;
    // Bombs: the combo with their neighbours. Dynamite and colour bombs: Matching when a
    // neighbour of the same kind made the blast bigger, otherwise None.
    BombComboType combo = BombComboType::None;
    int chain = -1;        // activation number within one firing, 0 for the tapped booster
    int chainParent = -1;  // the activation whose blast reached this booster
    BlockType color = BlockType::RandomBlock;  // colour bomb without a combo: the colour it took
    int rowsAbove = 0;
};

// What one step of the rules did, for the board scene to animate. Steps that are given no record
// build nothing (the bots' fast path).
struct BoardRecord {
    std::vector<BoardEvent> events;
    int scoreGained = 0;
    int scoreAfter = 0;
    int limitAfter = 0;

    void Clear() {
        events.clear();
        scoreGained = 0;
        scoreAfter = 0;
        limitAfter = 0;
    }
};

}  // namespace glintfall
