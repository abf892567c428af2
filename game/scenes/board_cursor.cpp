/*
 * Moves a ring over the board and turns keys into taps and booster presses. The ring's cell and
 * its visibility are kept apart from the ring object, so both survive while no ring is set. Place
 * must run after a layout to put the cell on a usable spot; the key handling then moves it, and
 * changes reach the screen through ShowHighlight.
 */
#include "game/scenes/board_cursor.h"

#include "engine/core/game_object.h"
#include "game/common/level.h"
#include "game/scenes/board_input.h"
#include "game/scenes/board_pieces.h"
#include "game/scenes/booster_mode.h"
#include "game/scenes/game_scene.h"

namespace glintfall {

bool BoardCursor::IsHole(int idx) const { return m_scene.IsEmptyBlock(m_scene.PieceAt(idx)); }

void BoardCursor::Place() {
    const Level& level = m_scene.level();
    const int cells = m_scene.Pieces().CellCount();
    // A cell that is still valid is kept, so a new layout does not move the ring without need.
    if (m_highlightedCell < 0 || m_highlightedCell >= cells || IsHole(m_highlightedCell)) {
        // The middle of a board 8 wide and 6 high is 4 + 3 * 8 = 28. If that is a hole, the loop
        // tries cells from 0 and stops at the first usable one; the bound on idx ends it on a
        // board of holes.
        m_highlightedCell = (level.width / 2) + (level.height / 2) * level.width;
        for (int idx = 0; idx < cells && IsHole(m_highlightedCell); ++idx) {
            m_highlightedCell = idx;
        }
    }
    ShowHighlight(m_highlightVisible);
}

void BoardCursor::HandleKeyboard() {
    struct Arrow {
        const char* key;
        int dx;
        int dy;
    };
    // Rows count downwards, so Up lowers y.
    static constexpr Arrow kArrows[] = {{"Up", 0, -1}, {"Down", 0, 1}, {"Left", -1, 0}, {"Right", 1, 0}};
    for (const Arrow& arrow : kArrows) {
        if (BoardInput::KeyDown(arrow.key)) {
            MoveHighlight(arrow.dx, arrow.dy);
        }
    }
    // The ring is shown before the tap, so a hidden cursor reveals which cell was played.
    if (BoardInput::KeyDown("Return") || BoardInput::KeyDown("Space") || BoardInput::KeyDown("Keypad Enter")) {
        ShowHighlight(true);
        m_scene.TapCell(m_highlightedCell);
    }
    static constexpr const char* kBoosterKeys[] = {"1", "2", "3", "4"};
    for (int n = 0; n < 4; ++n) {
        IBoosterButton* button = m_scene.Boosters().BoosterButton(n);
        // Key "1" belongs to button 0. A missing or hidden button ignores its key.
        if (button != nullptr && BoardInput::KeyDown(kBoosterKeys[n]) && button->ButtonObject().ActiveInHierarchy()) {
            button->Press();
        }
    }
}

void BoardCursor::MoveHighlight(int dx, int dy) {
    const Level& level = m_scene.level();
    // A zero step would loop forever below if the ring stood on a hole, and a zero width would
    // divide by zero.
    if (level.width <= 0 || level.height <= 0 || (dx == 0 && dy == 0)) {
        return;
    }
    if (!m_highlightVisible) {
        // The first arrow shows the ring where it was.
        ShowHighlight(true);
        return;
    }
    int x = m_highlightedCell % level.width;
    int y = m_highlightedCell / level.width;
    // Holes are not cells the player can stand on: the ring jumps over them.
    for (;;) {
        x += dx;
        y += dy;
        // Reaching the edge without finding a cell leaves the ring where it was. With a hole at
        // 11, a step right from 10 lands on 12, or stays at 10 if the row ends at 11.
        if (x < 0 || y < 0 || x >= level.width || y >= level.height) {
            return;
        }
        const int idx = x + y * level.width;
        if (!IsHole(idx)) {
            m_highlightedCell = idx;
            break;
        }
    }
    ShowHighlight(true);
}

void BoardCursor::ShowHighlight(bool visible) {
    m_highlightVisible = visible;
    if (m_highlight == nullptr) {
        return;
    }
    const int cells = static_cast<int>(m_scene.Pieces().Positions().size());
    // The range check also protects the position lookup below, which runs for an active ring.
    m_highlight->SetActive(visible && m_highlightedCell >= 0 && m_highlightedCell < cells);
    if (m_highlight->ActiveSelf()) {
        m_highlight->transform().SetPosition(m_scene.CellPosition(m_highlightedCell));
    }
}

}  // namespace glintfall
