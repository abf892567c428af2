#pragma once

#include "engine/core/math.h"

namespace glintfall {

class BoardRules;

// What a piece may ask of the board it stands on while it shows an effect: where cells are and how
// the rules see the board. The board scene answers; pieces never reach into the scene itself.
class IBoardView {
public:
    virtual ~IBoardView() = default;

    virtual int BoardWidth() const = 0;
    virtual int BoardHeight() const = 0;
    // World position of cell `idx` (x + y * width).
    virtual gf::Vec2 CellPosition(int idx) const = 0;
    // World position of the board's middle.
    virtual gf::Vec2 BoardCentre() const = 0;
    // From one cell to the next: piece size plus spacing, in world units.
    virtual gf::Vec2 CellStep() const = 0;
    // Null before a level was loaded.
    virtual const BoardRules* Rules() const = 0;
};

}  // namespace glintfall
