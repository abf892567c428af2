#pragma once

#include "game/common/tile_entity.h"

namespace glintfall {

// The ice over a cell. It belongs to the cell, not to the piece under it.
class Blocker : public TileEntity {
public:
    BlockerType type = BlockerType::Ice;

    PieceInfo Info() const override { return PieceInfo{}; }
    std::string TypeName() const override { return "Blocker"; }
};

}  // namespace glintfall
