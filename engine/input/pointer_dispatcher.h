#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_raycaster.h"

namespace gf {

class GameObject;
class World;

// Turns one pointer's presses, moves and releases into user-interface events: down and up go to the
// first object with a handler from the one hit upwards; a click needs the release on the same click
// handler as the press; moving further than the drag threshold while pressed starts a drag on the
// nearest drag handler, which takes the gesture over (the pressed object gets its up and no click).
class PointerDispatcher {
public:
    float dragThreshold = 10.0f;  // logical pixels

    // True when the press landed on the user interface (handled or merely blocked there).
    bool Down(World& world, Vec2 position);
    void Move(World& world, Vec2 position);
    void Up(World& world, Vec2 position);
    // True when the wheel was over the user interface.
    bool Scroll(World& world, Vec2 position, Vec2 delta);
    // Ends a gesture without a click (focus lost).
    void Cancel(World& world);

    bool Pressed() const { return m_pressed; }
    bool PressOnUi() const { return m_pressed && m_onUi; }
    bool Dragging() const { return m_dragging; }
    GameObject* PressTarget() const { return m_press.Get(); }
    GameObject* Raycast(World& world, Vec2 position) { return m_raycaster.Raycast(world, position); }

private:
    void Reset();

    UiRaycaster m_raycaster;
    PointerEventData m_data;
    WeakRef<GameObject> m_press;
    WeakRef<GameObject> m_click;
    WeakRef<GameObject> m_drag;
    bool m_pressed = false;
    bool m_onUi = false;
    bool m_dragging = false;
};

}  // namespace gf
