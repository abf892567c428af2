/*
 * Keeps the pieces, ice and world positions of the board in lists that share one row-major cell
 * index. LayOut fills them from the rules' board and learns the piece size from the sprites on the
 * way. The clip area, the camera fit and the background tiles all depend on that size, so they
 * come after it. Afterwards pieces enter through NewPiece and move with PlaceInCell or FallTo.
 * Objects are referenced weakly, and clearing the lists destroys nothing.
 */
#include "game/scenes/board_pieces.h"

#include <algorithm>

#include "core/object_pool.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "engine/util/log.h"
#include "game/common/game_pools.h"
#include "game/common/level.h"
#include "game/common/tile_entity.h"
#include "game/rules/board.h"
#include "game/ui/board_ui_templates.h"

namespace glintfall {

namespace {

bool IsHole(const Level& level, int idx) {
    // A null tile or one of another kind fails the cast and counts as a normal cell. The index
    // must lie inside the level's tiles.
    const auto* tile = dynamic_cast<const BlockTile*>(level.tiles[static_cast<std::size_t>(idx)].get());
    return tile != nullptr && tile->type == BlockType::Empty;
}

}  // namespace

void BoardPieces::SetPools(GamePools* pools) { m_pools = pools; }

// Takes effect at the next layout; positions already computed do not move.
void BoardPieces::SetSpacing(float horizontal, float vertical) {
    m_horizontalSpacing = horizontal;
    m_verticalSpacing = vertical;
}

// The piece size, the clip area and the mark that backgrounds exist survive this.
void BoardPieces::Clear() {
    m_pieces.clear();
    m_ice.clear();
    m_positions.clear();
}

BoardGeometry BoardPieces::Geometry(const Level& level) const {
    return {level.width, level.height, m_blockWidth, m_blockHeight, m_horizontalSpacing, m_verticalSpacing};
}

// Pieces are appended in row order, so the list must be empty on entry for slot numbers to match
// cell indices.
void BoardPieces::LayOut(const Board& board, const Level& level, float centreY) {
    const int width = board.Width();
    const int height = board.Height();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int idx = board.Index(x, y);
            TileEntity* piece = NewPiece(level, board.At(idx));
            if (piece != nullptr) {
                piece->Spawn();
            } else {
                gf::Log::Error("Levels/" + std::to_string(level.id) + ": no piece for tiles[" + std::to_string(idx) +
                               "]");
                // One missing piece gives up the whole layout: every cell gets an empty slot, so
                // PieceAt returns null for them all, and positions, clip and ice are not worked
                // out.
                m_pieces.assign(static_cast<std::size_t>(board.CellCount()), nullptr);
                return;
            }
            if (gf::SpriteRenderer* sprite = piece->Sprite()) {
                const gf::Vec2 size = sprite->LocalSize();
                // The last piece with a sprite decides the size, so the layout relies on all
                // pieces being equally large.
                m_blockWidth = size.x;
                m_blockHeight = size.y;
                // The top row gets the highest order: with 9 rows, row 0 gets 9 and row 8 gets 1.
                sprite->sortingOrder = height - y;
            }
            m_pieces.push_back(piece);
        }
    }
    // Positions need the piece size, which is known only after the loop above, so the pieces are
    // placed in a second pass.
    const BoardGeometry geometry{width, height, m_blockWidth, m_blockHeight, m_horizontalSpacing, m_verticalSpacing};
    m_positions = CellPositions(geometry, centreY);
    ClipToBoard(centreY, geometry);
    for (int idx = 0; idx < board.CellCount(); ++idx) {
        m_pieces[static_cast<std::size_t>(idx)]->transform().SetPosition(m_positions[static_cast<std::size_t>(idx)]);
    }
    LayIce(board);
}

// Pieces show only inside the board: refills coming in from above do not cross the top bar.
void BoardPieces::ClipToBoard(float centreY, const BoardGeometry& geometry) {
    // A span runs between the centres of the outer cells, so one more step covers half a cell at
    // either side, and 0.2 is slack. Nine columns with a step of 1 give 8 + 1 + 0.2 = 9.2, from
    // -4.6 to 4.6.
    const float w = geometry.SpanX() + geometry.StepX() + 0.2f;
    const float h = geometry.SpanY() + geometry.StepY() + 0.2f;
    m_clip = {-w * 0.5f, centreY - h * 0.5f, w, h};
    // These pieces were made before the area was known; later ones receive it in NewPiece.
    for (const gf::WeakRef<TileEntity>& laid : m_pieces) {
        if (gf::SpriteRenderer* sprite = laid ? laid->Sprite() : nullptr) {
            sprite->clipToWorldRect = true;
            sprite->worldClip = m_clip;
        }
    }
}

void BoardPieces::LayIce(const Board& board) {
    // Every cell gets a slot even without ice or a pool, which keeps ClearIce, which does not
    // check its index, within the list.
    m_ice.assign(static_cast<std::size_t>(board.CellCount()), nullptr);
    GamePools* pools = m_pools.Get();
    for (int idx = 0; idx < board.CellCount(); ++idx) {
        if (!board.HasIce(idx) || pools == nullptr || pools->IcePool() == nullptr) {
            continue;
        }
        gf::GameObject& ice = pools->IcePool()->GetObject();
        ice.transform().SetPosition(m_positions[static_cast<std::size_t>(idx)]);
        if (auto* sprite = ice.GetComponent<gf::SpriteRenderer>()) {
            // Higher than the orders given to pieces on a board of up to 9 rows.
            sprite->sortingOrder = 10;
        }
        m_ice[static_cast<std::size_t>(idx)] = &ice;
    }
}

void BoardPieces::FitCamera(gf::Camera& camera, const Level& level, float centreY, float scale) const {
    const BoardGeometry geometry = Geometry(level);
    const float screenWidth = static_cast<float>(gf::Screen::Width());
    const float screenHeight = static_cast<float>(gf::Screen::Height());
    // The top bar and the booster bar in screen pixels; the board is fitted between them.
    const float topBand = board_ui::kTopBarHeight * scale;
    const float bottomBand = board_ui::kBottomBarHeight * scale;
    float half = FitCameraHalfHeight(geometry, screenWidth, screenHeight);
    // A board whose height decides would reach under the top bar and the booster bar; keep it
    // between them.
    const float boardHalfHeight = (geometry.SpanY() + 1.5f * m_blockHeight) * 0.5f;
    // With a screen 2000 high and bars of 200 and 100, 0.85 of the height is free. A board
    // half-height of 5 then needs a camera half-height of at least 5.88. If the bars leave nothing
    // free, the step is skipped, since dividing would give no usable size.
    const float freeFraction = (screenHeight - topBand - bottomBand) / screenHeight;
    if (freeFraction > 0.0f) {
        half = std::max(half, boardHalfHeight / freeFraction);
    }
    camera.orthographicSize = half;
    // The board's centre sits in the middle of the free band.
    const float offset = half * (topBand - bottomBand) / screenHeight;
    camera.transform().SetPosition({0.0f, centreY + offset});
}

void BoardPieces::CreateBackgroundTiles(const Level& level) {
    // Clear leaves this mark up, so later calls on the same object add nothing.
    if (m_backgroundsCreated) {
        return;
    }
    m_backgroundsCreated = true;
    gf::GameObject& container = gf::TheWorld().CreateObject("BackgroundTiles");
    const bool jewelry = level.machineTypes == MachineTypes::Jewelry;
    const bool wood = level.machineTypes == MachineTypes::Wood;
    // Metal is the fallback for any family other than the two tested.
    const gf::Color tint = jewelry ? m_cellStyle.jewelry : wood ? m_cellStyle.wood : m_cellStyle.metal;
    // A solid tray under the cells, following the board's shape, so the backdrop's panel seams never run
    // across the grid.
    gf::GameObject& trays = gf::TheWorld().CreateObject("BoardTray");
    const gf::Color trayColor = gf::Color::Hex(jewelry ? 0x1a0d24 : wood ? 0x2a180c : 0x1b1e23);
    // Each tray is 0.16 larger than the step between cells, so neighbours overlap and no gap shows
    // between them.
    const float trayW = m_blockWidth + m_horizontalSpacing + 0.16f;
    const float trayH = m_blockHeight + m_verticalSpacing + 0.16f;
    // The smaller count keeps IsHole inside the tiles when a level lists fewer of them than it has
    // cells.
    const int cells = std::min(level.CellCount(), static_cast<int>(level.tiles.size()));
    for (int idx = 0; idx < cells; ++idx) {
        if (IsHole(level, idx)) {
            continue;
        }
        gf::GameObject& tray = trays.CreateChild("Tray");
        auto& traySprite = tray.AddComponent<gf::SpriteRenderer>();
        traySprite.SetSprite(m_cellStyle.picture);
        traySprite.drawSize = {trayW, trayH};
        traySprite.color = trayColor;
        traySprite.SetSortingLayerName("Game");
        traySprite.sortingOrder = -3;
        // Needs the positions from LayOut; without them every tray would land on the origin.
        tray.transform().SetPosition(CellPosition(idx));
    }
    for (int idx = 0; idx < cells; ++idx) {
        if (IsHole(level, idx)) {
            continue;
        }
        gf::GameObject& background = container.CreateChild("Background");
        auto& sprite = background.AddComponent<gf::SpriteRenderer>();
        sprite.SetSprite(m_cellStyle.picture);
        sprite.color = tint;
        sprite.SetSortingLayerName("Game");
        // One above the trays and below the piece orders, which start at 1.
        sprite.sortingOrder = -2;
        const TileEntity* piece = PieceAt(idx);
        // The background goes where the piece stands; an empty slot falls back to the computed
        // centre.
        background.transform().SetPosition(piece != nullptr ? piece->transform().Position() : CellPosition(idx));
    }
}

TileEntity* BoardPieces::NewPiece(const Level& level, const PieceInfo& piece) const {
    GamePools* pools = m_pools.Get();
    if (pools == nullptr) {
        return nullptr;
    }
    TileEntity* entity = pools->GetTileEntity(level, piece);
    if (gf::SpriteRenderer* sprite = entity != nullptr ? entity->Sprite() : nullptr) {
        // Before the first layout the area has no width, so clipping is switched off. Both fields
        // are written each time, which replaces whatever a pooled sprite carried from earlier use.
        sprite->clipToWorldRect = m_clip.w > 0.0f;
        sprite->worldClip = m_clip;
    }
    return entity;
}

void BoardPieces::PlaceInCell(TileEntity& piece, int idx, const Level& level) {
    SetSlot(idx, &piece);
    piece.transform().SetPosition(CellPosition(idx));
    if (gf::SpriteRenderer* sprite = piece.Sprite()) {
        // The same order as in LayOut, with the row taken from the index: cell 20 on a board 9
        // wide and 9 high is in row 2 and gets 7. The lower bound of 1 avoids dividing by zero.
        sprite->sortingOrder = level.height - idx / std::max(1, level.width);
    }
}

void BoardPieces::FallTo(TileEntity& piece, int idx, const Level& level) {
    // An earlier fall still under way would keep pulling the piece towards its old cell. The slot
    // is not touched here; SetSlot does that.
    piece.moveTween.Kill();
    // The piece may be destroyed or deactivated before the fall ends, so the callback holds a weak
    // reference and checks it on landing.
    gf::WeakRef<TileEntity> ref(&piece);
    // The fall speed is a duration in seconds, so a long fall takes as long as a short one and
    // moves faster.
    piece.moveTween = gf::DoMove(piece.transform(), CellPosition(idx), m_fallSpeed)
                          .SetEase(gf::Ease::InQuad)
                          .OnComplete([ref] {
                              TileEntity* landed = ref.Get();
                              if (landed != nullptr && landed->gameObject().ActiveInHierarchy() &&
                                  landed->HasAnimator()) {
                                  landed->SetTrigger("Falling");
                              }
                          });
    // The new row's order applies from the start of the fall, not from the landing.
    if (gf::SpriteRenderer* sprite = piece.Sprite()) {
        sprite->sortingOrder = level.height - idx / std::max(1, level.width);
    }
}

// Unlike PieceAt, this does not check the index, so the cell must belong to the board laid out. A
// null piece empties the slot.
void BoardPieces::SetSlot(int idx, TileEntity* piece) { m_pieces[static_cast<std::size_t>(idx)] = piece; }

TileEntity* BoardPieces::PieceAt(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(m_pieces.size())) {
        return nullptr;
    }
    return m_pieces[static_cast<std::size_t>(cell)].Get();
}

int BoardPieces::CellOf(const TileEntity* piece) const {
    if (piece == nullptr) {
        return -1;
    }
    // Searches slot by slot, so the cost grows with the board, and the first match wins.
    const auto it = std::find(m_pieces.begin(), m_pieces.end(), piece);
    return it == m_pieces.end() ? -1 : static_cast<int>(it - m_pieces.begin());
}

gf::Vec2 BoardPieces::CellPosition(int idx) const {
    // The zero vector can also be a real cell's centre, so it does not tell a caller that the
    // index was wrong.
    if (idx < 0 || idx >= static_cast<int>(m_positions.size())) {
        return {};
    }
    return m_positions[static_cast<std::size_t>(idx)];
}

gf::GameObject* BoardPieces::IceAt(int idx) const {
    // Null means no ice as well as an index outside the board.
    if (idx < 0 || idx >= static_cast<int>(m_ice.size())) {
        return nullptr;
    }
    return m_ice[static_cast<std::size_t>(idx)].Get();
}

}  // namespace glintfall
