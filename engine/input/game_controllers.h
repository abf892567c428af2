#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace gf {

class Autopilot;

// Game controllers through SDL's GameController API (SDL's own mapping database, plus whatever
// SDL_GAMECONTROLLERCONFIG adds), turned into the key presses the game already answers to, so a
// controller plays exactly as the keyboard does:
//   D-pad or left stick  Up / Down / Left / Right     A  Return        B  Escape
//   X, Y, left and right shoulder  1, 2, 3, 4 (the boosters)           Start  Menu (the settings)
// A direction held down repeats after a moment, as it walks a board or a menu. Controllers may come
// and go while the game runs; one that goes releases what it held.
class GameControllers {
public:
    struct KeyChange {
        std::string key;
        bool down = false;
    };

    GameControllers() = default;
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // True when the event was a controller's; the key changes it causes are appended to `out`.
    bool HandleEvent(const SDL_Event& event, std::vector<KeyChange>& out);
    // Once a frame, with the real time in seconds: repeats of held directions are appended to `out`.
    void Tick(double now, std::vector<KeyChange>& out);
    // Forgets what is held without releasing it (the game released every key itself, e.g. when the
    // window lost focus); presses count again from the next one.
    void ForgetHeld();
    size_t ConnectedCount() const { return m_open.size(); }

    // The key a controller button stands for, or empty for a button the game does not use.
    static std::string_view KeyForButton(int sdlButton);

    // Autopilot: "pad BUTTON" presses and releases a controller button (a, b, x, y, start, back,
    // leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright, as SDL names them) through SDL's
    // event queue, the way a real controller's press arrives.
    static void RegisterAutopilotCommands(Autopilot& autopilot);

    // Stick deflection, of 32767, that counts as a press, and below which it counts as let go again.
    static constexpr int kStickPress = 16000;
    static constexpr int kStickRelease = 9000;
    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatInterval = 0.12;

private:
    struct Held {
        std::vector<std::string> keys;  // keys this controller holds down
        std::string direction;          // the direction held last, which repeats
        double nextRepeat = 0.0;
        int stickX = 0;                 // -1, 0, 1
        int stickY = 0;
    };
    void Press(Held& held, const std::string& key, bool down, std::vector<KeyChange>& out);
    void MoveStick(Held& held, int& direction, int value, const char* negative, const char* positive,
                   std::vector<KeyChange>& out);

    std::map<int, _SDL_GameController*> m_open;  // by joystick instance id
    std::map<int, Held> m_held;                  // by joystick instance id
    double m_now = 0.0;
};

}  // namespace gf
