/*
 * Turns SDL controller events into key changes, appended to the caller's list. Buttons and the
 * left stick both end in Press, which keeps the keys held per controller; Tick then replays a held
 * direction on a timer. Open handles and held keys sit in two maps under the same instance id, and
 * removing a device clears it from both. The autopilot command pushes button events into SDL's
 * queue rather than calling Press itself.
 */
#include "engine/input/game_controllers.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/autopilot.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace gf {

GameControllers::~GameControllers() {
    for (auto& [id, controller] : m_open) SDL_GameControllerClose(controller);
}

std::string_view GameControllers::KeyForButton(int sdlButton) {
    // The views point at string literals, so they stay valid. An empty one makes HandleEvent
    // swallow the button without a key change.
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Right";
        case SDL_CONTROLLER_BUTTON_A: return "Return";
        case SDL_CONTROLLER_BUTTON_B: return "Escape";
        case SDL_CONTROLLER_BUTTON_X: return "1";
        case SDL_CONTROLLER_BUTTON_Y: return "2";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "3";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "4";
        case SDL_CONTROLLER_BUTTON_START: return "Menu";
        default: return {};
    }
}

namespace {
bool IsDirection(const std::string& key) { return key == "Up" || key == "Down" || key == "Left" || key == "Right"; }
}  // namespace

void GameControllers::Press(Held& held, const std::string& key, bool down, std::vector<KeyChange>& out) {
    auto it = std::find(held.keys.begin(), held.keys.end(), key);
    if (down) {
        // A second press of a held key adds no second entry, yet it is still reported below and
        // restarts the repeat delay.
        if (it == held.keys.end()) held.keys.push_back(key);
        if (IsDirection(key)) {
            held.direction = key;
            // m_now is the time of the last Tick, not of the event. With that Tick at 10.0, the
            // first repeat is due at 10.4 and the next at 10.52.
            held.nextRepeat = m_now + kRepeatDelay;
        }
    } else {
        if (it == held.keys.end()) return;  // a release without its press (pressed before we listened)
        held.keys.erase(it);
        // Letting go of the latest direction stops the repeat, even if an older one is still held;
        // letting go of the older one leaves the repeat running.
        if (held.direction == key) held.direction.clear();
    }
    out.push_back({key, down});
}

void GameControllers::Tick(double now, std::vector<KeyChange>& out) {
    m_now = now;
    for (auto& [id, held] : m_held) {
        if (held.direction.empty() || now < held.nextRepeat) continue;
        // Let go and press again: the game sees a fresh press of the key.
        out.push_back({held.direction, false});
        out.push_back({held.direction, true});
        held.nextRepeat += kRepeatInterval;
        // Due at 10.4 and ticked at 10.45, the next repeat is 10.52, which keeps the rhythm.
        // Ticked at 11.0, 10.52 is already past, so it becomes 11.12.
        if (held.nextRepeat <= now) held.nextRepeat = now + kRepeatInterval;  // after a long frame: no burst
    }
}

// The stick positions stay as they are: a stick still pushed over reports nothing more until it
// changes direction, and its return to the middle is dropped by Press as a release without a
// press.
void GameControllers::ForgetHeld() {
    for (auto& [id, held] : m_held) {
        held.keys.clear();
        held.direction.clear();
    }
}

void GameControllers::MoveStick(Held& held, int& direction, int value, const char* negative, const char* positive,
                                std::vector<KeyChange>& out) {
    // Two thresholds, so a stick resting near the press point does not chatter.
    int next = direction;
    // Between the thresholds the old state stands: 12000 stays pressed after 17000, but does not
    // press when coming from rest.
    if (value <= -kStickPress) next = -1;
    else if (value >= kStickPress) next = 1;
    else if (std::abs(value) < kStickRelease) next = 0;
    if (next == direction) return;
    // The old side is released before the new one is pressed, so a jump from -20000 to 20000 gives
    // Left up, then Right down.
    if (direction != 0) Press(held, direction < 0 ? negative : positive, false, out);
    direction = next;
    if (direction != 0) Press(held, direction < 0 ? negative : positive, true, out);
}

bool GameControllers::HandleEvent(const SDL_Event& e, std::vector<KeyChange>& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here; from now on the controller is known by its instance id.
            SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
            if (!controller) {
                Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
                return true;
            }
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (m_open.count(id)) {
                // SDL counts repeated opens of one device, so this gives back the extra one and
                // the stored handle stays valid.
                SDL_GameControllerClose(controller);  // already open: SDL reports each device once, but be safe
                return true;
            }
            m_open[id] = controller;
            const char* name = SDL_GameControllerName(controller);
            Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here `which` is already the instance id, the key of both maps.
            const int id = e.cdevice.which;
            if (auto held = m_held.find(id); held != m_held.end()) {
                // The device can send no more releases, so its keys are let go before the entry
                // that lists them is erased.
                for (const std::string& key : held->second.keys) out.push_back({key, false});
                m_held.erase(held);
            }
            if (auto open = m_open.find(id); open != m_open.end()) {
                SDL_GameControllerClose(open->second);
                m_open.erase(open);
                Log::Info("Game controller disconnected");
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::string_view key = KeyForButton(e.cbutton.button);
            if (!key.empty()) Press(m_held[e.cbutton.which], std::string(key), e.type == SDL_CONTROLLERBUTTONDOWN, out);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Held& held = m_held[e.caxis.which];
            // SDL's vertical axis grows downwards, hence negative is "Up". Other axes change no
            // key but still count as handled.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) MoveStick(held, held.stickX, e.caxis.value, "Left", "Right", out);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) MoveStick(held, held.stickY, e.caxis.value, "Up", "Down", out);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMAPPED: return true;
        default: return false;
    }
}

void GameControllers::RegisterAutopilotCommands(Autopilot& autopilot) {
    autopilot.Register("pad", [](Autopilot::Command& c) {
        const uint64_t frame = Engine::Current().time().FrameCount();
        // The command is called again until it is done. Started in frame 100, it pushes the events
        // there, waits through 101 and moves on in 102.
        if (frame != c.startFrame) {
            // Pushed events are polled before the next frame, which reads them: done after that one.
            return frame > c.startFrame + 1 ? Autopilot::Result::Next() : Autopilot::Result::Wait();
        }
        if (c.args.size() != 1) return Autopilot::Result::Fail("pad needs one button name");
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(c.args[0].c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) return Autopilot::Result::Fail("no controller button " + c.args[0]);
        for (const Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            // The presses are kept under id 0, which needs no open controller.
            event.cbutton.which = 0;
            event.cbutton.button = static_cast<Uint8>(button);
            event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.cbutton.timestamp = SDL_GetTicks();
            if (SDL_PushEvent(&event) < 0) return Autopilot::Result::Fail(std::string("pad: ") + SDL_GetError());
        }
        return Autopilot::Result::Wait();
    });
}

}  // namespace gf
