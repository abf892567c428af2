#pragma once

#include "engine/core/object.h"

namespace gf {
class GameObject;
}

namespace glintfall {

class GameScene;

// Keyboard play: the arrows move a ring over the cells, Enter or Space taps it, 1 to 4 press the
// booster buttons. The ring shows with the first arrow and hides on a pointer press.
class BoardCursor {
public:
    explicit BoardCursor(GameScene& scene) : m_scene(scene) {}

    void SetRing(gf::GameObject* ring) { m_highlight = ring; }
    gf::GameObject* highlight() const { return m_highlight.Get(); }

    // After a layout: the ring starts in the middle, or on the first cell that is not a hole.
    void Place();
    void HandleKeyboard();
    void MoveHighlight(int dx, int dy);
    void ShowHighlight(bool visible);
    int HighlightedCell() const { return m_highlightedCell; }

private:
    bool IsHole(int idx) const;

    GameScene& m_scene;
    gf::WeakRef<gf::GameObject> m_highlight;
    int m_highlightedCell = -1;
    bool m_highlightVisible = false;
};

}  // namespace glintfall
