#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/game_controllers.h"
#include "engine/input/pointer_dispatcher.h"

union SDL_Event;

namespace gf {

// Pointer and keyboard input. The application hands it SDL events (HandleEvent) and the autopilot
// injects presses in logical pixels; both are queued and dispatched at the start of the next frame
// (OnBeginFrame): the user interface first (see PointerDispatcher), then, for a press that hit no
// user interface, the world, through the per-frame state the game polls. Mouse and the first finger
// count as one pointer with the primary button only. Keys are named as SDL names them ("Escape",
// "Return", "Space", "Up", "1", "A"); the Android back key also counts as "Escape". Game controllers
// arrive as the keys their buttons stand for (see GameControllers).
class Input final : public EngineService {
public:
    Input();
    ~Input() override;

    // The input service of the running engine, or null.
    static Input* Current();

    void HandleEvent(const SDL_Event& event);
    void InjectPointerDown(Vec2 logical);
    void InjectPointerUp(Vec2 logical);
    void InjectPointerMove(Vec2 logical);
    void InjectScroll(Vec2 logical, float notchesUp);
    // A key pressed and released within one frame.
    void InjectKey(std::string name);
    void InjectKeyDown(std::string name);
    void InjectKeyUp(std::string name);

    void OnBeginFrame() override;
    void OnPause(bool paused) override;

    // Per-frame state, world presses only: a press that landed on the user interface is not seen here.
    bool GetPointerDown() const { return m_pointerDown; }
    bool GetPointerUp() const { return m_pointerUp; }
    bool GetPointer() const { return m_worldPress; }
    Vec2 PointerPosition() const { return m_position; }
    Vec2 PointerDownPosition() const { return m_downPosition; }
    // Any press this frame, user interface or world.
    bool GetAnyPointerDown() const { return m_anyDown; }
    // Whether the last press (or wheel turn) landed on the user interface.
    bool PointerOverUi() const { return m_overUi; }

    bool GetKeyDown(std::string_view name) const;
    bool GetKey(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool AnyKeyDown() const { return !m_keysDown.empty(); }

    PointerDispatcher& dispatcher() { return m_dispatcher; }

private:
    struct Queued {
        enum class Type { Down, Up, Move, Scroll, KeyDown, KeyUp, Cancel };
        explicit Queued(Type t, Vec2 p = {}, float a = 0.0f, std::string k = {})
            : type(t), position(p), amount(a), key(std::move(k)) {}
        Type type;
        Vec2 position;
        float amount;
        std::string key;
    };
    Vec2 FromWindow(float x, float y) const;
    void ReleaseAll();
    static bool Has(const std::vector<std::string>& list, std::string_view name);

    std::vector<Queued> m_queue;
    std::vector<Queued> m_processing;
    PointerDispatcher m_dispatcher;
    GameControllers m_controllers;
    std::vector<GameControllers::KeyChange> m_controllerKeys;
    Vec2 m_position{};
    Vec2 m_downPosition{};
    bool m_pointerDown = false;
    bool m_pointerUp = false;
    bool m_anyDown = false;
    bool m_worldPress = false;
    bool m_overUi = false;
    bool m_pressed = false;
    long long m_finger = -1;
    std::vector<std::string> m_keysDown;
    std::vector<std::string> m_keysUp;
    std::vector<std::string> m_keysHeld;
};

}  // namespace gf
