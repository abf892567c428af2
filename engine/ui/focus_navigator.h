#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace gf {

class Autopilot;
class GameObject;
class Input;
class World;

// Keyboard and controller focus for menus and popups: Tab / Shift+Tab and the arrow keys (a
// controller's D-pad and stick arrive as arrows) move a visible frame between the buttons the player
// could click now, and Enter or Space presses the one in the frame as a click on it would. Any
// clickable object on a canvas takes part; one hidden under a popup, masked away or switched off
// does not, so the focus stays inside the top popup by itself. The frame shows with the first
// navigation key and goes when the pointer is used. A screen that plays with the arrow keys itself
// (the board) calls HoldOff every frame it does.
class FocusNavigator final : public EngineService {
public:
    static FocusNavigator* Current();
    // This frame the arrows and Enter are the screen's own: no focus moves and no frame shows.
    static void HoldOff();

    void OnAfterUpdate() override;

    bool Visible() const { return m_visible && m_focused; }
    GameObject* Focused() const { return m_visible ? m_focused.Get() : nullptr; }

    // The buttons the player can reach now, in reading order.
    static std::vector<GameObject*> Reachable(World& world);
    static bool IsReachable(World& world, GameObject& object);

    enum class Move { None, Next, Previous, Up, Down, Left, Right };
    // Where the focus goes from `from` (null: where it starts) among `candidates`.
    static GameObject* Step(const std::vector<GameObject*>& candidates, GameObject* from, Move move);

    // Autopilot: "expect-focus PATH" (the frame is on that object) and "expect-focus none".
    static void RegisterAutopilotCommands(Autopilot& autopilot);

    static constexpr int kFrameSortOrder = 30000;

private:
    static Move ReadMove(const Input& input);
    void ShowFrame(World& world);

    WeakRef<GameObject> m_focused;
    WeakRef<GameObject> m_frame;
    bool m_visible = false;
    bool m_ownTap = false;
    uint64_t m_holdOffFrame = ~uint64_t{0};
};

}  // namespace gf
