#pragma once

#include "game/common/tile_entity.h"

namespace glintfall {

// Colour blocks, holes, balls, stones and collectables: all blocks, told apart by `type`.
class Block : public TileEntity {
public:
    BlockType type = BlockType::Block1;

    PieceInfo Info() const override {
        PieceInfo info = PieceInfo::Block(type);
        info.isCollect = isCollect;
        return info;
    }
    std::string TypeName() const override { return "Block"; }
};

}  // namespace glintfall
