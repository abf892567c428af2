#pragma once

#include <cstdint>

#include "core/rules/board_enums.h"

namespace glintfall {

enum class PieceKind : std::uint8_t { None, Block, Booster };

// What stands in a board cell, without any engine object: the kind, its type and the template's
// collectable flag. `None` is an empty cell (a hole in the board's shape is a Block of type Empty).
struct PieceInfo {
    PieceKind kind = PieceKind::None;
    BlockType blockType = BlockType::Empty;
    BoosterType boosterType = BoosterType::HorizontalBomb;
    bool isCollect = false;

    static constexpr PieceInfo Block(BlockType type) {
        // The collectable template is the one piece that carries the collectable flag.
        return PieceInfo{PieceKind::Block, type, BoosterType::HorizontalBomb, type == BlockType::Collectable};
    }
    static constexpr PieceInfo Booster(BoosterType type) {
        return PieceInfo{PieceKind::Booster, BlockType::Empty, type, false};
    }

    constexpr bool IsEmpty() const { return kind == PieceKind::None; }
    constexpr bool IsBlock() const { return kind == PieceKind::Block; }
    constexpr bool IsBooster() const { return kind == PieceKind::Booster; }
    constexpr bool IsBlock(BlockType type) const { return kind == PieceKind::Block && blockType == type; }
    constexpr bool IsBooster(BoosterType type) const { return kind == PieceKind::Booster && boosterType == type; }
    constexpr bool IsBomb() const { return kind == PieceKind::Booster && glintfall::IsBomb(boosterType); }

    friend constexpr bool operator==(const PieceInfo& a, const PieceInfo& b) {
        if (a.kind != b.kind) {
            return false;
        }
        switch (a.kind) {
            case PieceKind::None: return true;
            case PieceKind::Block: return a.blockType == b.blockType && a.isCollect == b.isCollect;
            case PieceKind::Booster: return a.boosterType == b.boosterType;
        }
        return false;
    }
};

}  // namespace glintfall
