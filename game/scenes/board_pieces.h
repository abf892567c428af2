#pragma once

#include <vector>

#include "core/rules/piece_info.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "game/scenes/board_layout.h"

namespace gf {
class Camera;
class GameObject;
}  // namespace gf

namespace glintfall {

class Board;
class GamePools;
class Level;
class TileEntity;

// The cell backgrounds' picture and its tint by machine family.
struct CellStyle {
    gf::Sprite picture;
    gf::Color metal;
    gf::Color wood;
    gf::Color jewelry;
};

// The piece and ice objects of the board by cell, where each cell stands in the world, and how a
// piece gets into its cell. The rules decide what a cell holds; this keeps the objects in step.
class BoardPieces {
public:
    void SetPools(GamePools* pools);
    GamePools* Pools() const { return m_pools.Get(); }
    void SetSpacing(float horizontal, float vertical);
    void SetFallSpeed(float seconds) { m_fallSpeed = seconds; }
    float FallSpeed() const { return m_fallSpeed; }
    void SetCellStyle(CellStyle style) { m_cellStyle = std::move(style); }
    const CellStyle& Style() const { return m_cellStyle; }

    // Forgets every object (the pools take them back on their own reset).
    void Clear();
    // A piece from the pools for every cell of `board`, laid out around `centreY`, and the ice.
    void LayOut(const Board& board, const Level& level, float centreY);
    // The camera shows the whole board between the top bar and the booster bar (`scale`: canvas
    // pixels to screen pixels).
    void FitCamera(gf::Camera& camera, const Level& level, float centreY, float scale) const;
    // The cell backgrounds and the tray under them, following the board's shape (holes stay open).
    void CreateBackgroundTiles(const Level& level);

    // A piece out of its pool, clipped to the board; nullptr without a pool for it.
    TileEntity* NewPiece(const Level& level, const PieceInfo& piece) const;
    // `piece` stands in `idx` at once / falls into `idx`.
    void PlaceInCell(TileEntity& piece, int idx, const Level& level);
    void FallTo(TileEntity& piece, int idx, const Level& level);
    // Sets what the slot of `idx` refers to, without moving anything.
    void SetSlot(int idx, TileEntity* piece);
    void ClearIce(int idx) { m_ice[static_cast<std::size_t>(idx)].Reset(); }

    int CellCount() const { return static_cast<int>(m_pieces.size()); }
    // The live piece in `cell`, or nullptr (outside the board, an empty slot, or a piece destroyed).
    TileEntity* PieceAt(int cell) const;
    // The cell a piece stands in, or -1.
    int CellOf(const TileEntity* piece) const;
    gf::Vec2 CellPosition(int idx) const;
    gf::GameObject* IceAt(int idx) const;
    float BlockWidth() const { return m_blockWidth; }
    float BlockHeight() const { return m_blockHeight; }
    float HorizontalSpacing() const { return m_horizontalSpacing; }
    float VerticalSpacing() const { return m_verticalSpacing; }
    gf::Vec2 CellStep() const { return {m_blockWidth + m_horizontalSpacing, m_blockHeight + m_verticalSpacing}; }

    const std::vector<gf::WeakRef<TileEntity>>& Pieces() const { return m_pieces; }
    const std::vector<gf::WeakRef<gf::GameObject>>& Ice() const { return m_ice; }
    const std::vector<gf::Vec2>& Positions() const { return m_positions; }

private:
    BoardGeometry Geometry(const Level& level) const;
    void ClipToBoard(float centreY, const BoardGeometry& geometry);
    void LayIce(const Board& board);

    gf::WeakRef<GamePools> m_pools;
    // A slot reads empty once its object is destroyed.
    std::vector<gf::WeakRef<TileEntity>> m_pieces;
    std::vector<gf::WeakRef<gf::GameObject>> m_ice;
    std::vector<gf::Vec2> m_positions;
    float m_fallSpeed = 0.3f;
    float m_horizontalSpacing = 0.05f;
    float m_verticalSpacing = 0.05f;
    float m_blockWidth = 0.0f;
    float m_blockHeight = 0.0f;
    // The board's own area in the world: pieces are drawn only inside it.
    gf::Rect m_clip{};
    CellStyle m_cellStyle;
    bool m_backgroundsCreated = false;
};

}  // namespace glintfall
