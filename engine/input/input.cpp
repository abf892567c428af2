/*
 * Turns SDL events and injected presses into one ordered queue, then replays that queue at the
 * start of each frame. Arriving input is converted to logical pixels or key names and queued; the
 * pressed and held state the game polls changes only when OnBeginFrame drains the queue. Each
 * press is offered to the pointer dispatcher first and reaches the world flags only if the user
 * interface did not take it. Lost focus and pausing travel through the same queue as a Cancel
 * entry, so they take effect in order with the input around them.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/render/renderer.h"

namespace gf {
namespace {

// Compares ignoring case, so "escape" matches "Escape". The size test must come first because
// std::equal reads as many characters of b as a has. The casts are needed since std::tolower is
// undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

Renderer* CurrentRenderer() {
    Engine* e = Engine::Instance();
    return e ? e->Service<Renderer>() : nullptr;
}

}  // namespace

Input::Input() = default;
Input::~Input() = default;

Input* Input::Current() {
    Engine* e = Engine::Instance();
    return e ? e->Service<Input>() : nullptr;
}

bool Input::Has(const std::vector<std::string>& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& k) { return SameName(k, name); });
}

bool Input::GetKeyDown(std::string_view name) const { return Has(m_keysDown, name); }
bool Input::GetKey(std::string_view name) const { return Has(m_keysHeld, name); }
bool Input::GetKeyUp(std::string_view name) const { return Has(m_keysUp, name); }

// Without a renderer the window coordinates pass through unchanged.
Vec2 Input::FromWindow(float x, float y) const {
    const Renderer* r = CurrentRenderer();
    return r ? r->WindowToLogical(x, y) : Vec2{x, y};
}

// Injected positions are already logical, so they skip FromWindow.
void Input::InjectPointerDown(Vec2 p) { m_queue.push_back(Queued{Queued::Type::Down, p}); }
void Input::InjectPointerUp(Vec2 p) { m_queue.push_back(Queued{Queued::Type::Up, p}); }
void Input::InjectPointerMove(Vec2 p) { m_queue.push_back(Queued{Queued::Type::Move, p}); }
void Input::InjectScroll(Vec2 p, float notchesUp) { m_queue.push_back(Queued{Queued::Type::Scroll, p, notchesUp}); }
void Input::InjectKeyDown(std::string name) { m_queue.push_back(Queued{Queued::Type::KeyDown, {}, 0.0f, std::move(name)}); }
void Input::InjectKeyUp(std::string name) { m_queue.push_back(Queued{Queued::Type::KeyUp, {}, 0.0f, std::move(name)}); }
// Both halves land in the same batch: for that frame GetKeyDown and GetKeyUp are true, while
// GetKey is already false.
void Input::InjectKey(std::string name) {
    InjectKeyDown(name);
    InjectKeyUp(std::move(name));
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            m_queue.push_back(Queued{e.type == SDL_MOUSEBUTTONDOWN ? Queued::Type::Down : Queued::Type::Up,
                                     FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            m_queue.push_back(Queued{Queued::Type::Move, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // The precise amount keeps fractions of a notch; the whole-notch count is the fallback
            // when it is zero.
            float amount = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            // Uses the pointer position as of the last processed entry; moves still waiting in the
            // queue are not counted.
            m_queue.push_back(Queued{Queued::Type::Scroll, m_position, amount});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const long long id = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // -1 means no finger is tracked. A second finger's press is dropped here, and its
                // moves and release then fail the id check below.
                if (m_finger != -1) return;  // only the first finger steers
                m_finger = id;
            } else if (id != m_finger) {
                return;
            }
            const Renderer* r = CurrentRenderer();
            Vec2 p;
            if (r && r->Window()) {
                int w = 0, h = 0;
                SDL_GetWindowSize(r->Window(), &w, &h);
                // SDL gives finger positions as fractions of the window, so 0.5 across an 800-wide
                // window becomes 400 before the conversion to logical pixels.
                p = r->WindowToLogical(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            } else {
                // With no window the fractions scale the logical size directly: (0.5, 0.5) of 720
                // by 1280 gives (360, 640).
                const Vec2 size = r ? r->LogicalSize() : Vec2{720, 1280};
                p = {e.tfinger.x * size.x, e.tfinger.y * size.y};
            }
            const Queued::Type type = e.type == SDL_FINGERDOWN ? Queued::Type::Down : e.type == SDL_FINGERUP ? Queued::Type::Up : Queued::Type::Move;
            if (e.type == SDL_FINGERUP) m_finger = -1;
            m_queue.push_back(Queued{type, p});
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            std::string name = e.key.keysym.sym == SDLK_AC_BACK ? "Escape" : SDL_GetKeyName(e.key.keysym.sym);
            // SDL returns an empty name for keys it cannot name; those are dropped.
            if (name.empty()) return;
            m_queue.push_back(Queued{e.type == SDL_KEYDOWN ? Queued::Type::KeyDown : Queued::Type::KeyUp, {}, 0.0f, std::move(name)});
            return;
        }
        case SDL_WINDOWEVENT:
            // A release that happens outside the window never arrives: end the gesture and the keys now.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_queue.push_back(Queued{Queued::Type::Cancel});
            return;
        default:
            // HandleEvent appends, so the shared buffer must be emptied first or earlier changes
            // would be queued again.
            m_controllerKeys.clear();
            if (m_controllers.HandleEvent(e, m_controllerKeys)) {
                for (GameControllers::KeyChange& change : m_controllerKeys)
                    m_queue.push_back(Queued{change.down ? Queued::Type::KeyDown : Queued::Type::KeyUp, {}, 0.0f, std::move(change.key)});
            }
            return;
    }
}

// Takes effect at the next OnBeginFrame, not at once; resuming queues nothing.
void Input::OnPause(bool paused) {
    if (paused) m_queue.push_back(Queued{Queued::Type::Cancel});
}

// Ends everything in progress: a user interface gesture finishes without a click, a world press
// reports its release, and held keys count as released this frame. Clearing the finger id means
// later moves of a finger still down are ignored until a new touch.
void Input::ReleaseAll() {
    m_finger = -1;
    m_controllers.ForgetHeld();
    if (m_pressed) {
        if (Engine* e = Engine::Instance()) m_dispatcher.Cancel(e->world());
        if (m_worldPress) m_pointerUp = true;
    }
    m_pressed = false;
    m_worldPress = false;
    for (std::string& k : m_keysHeld) m_keysUp.push_back(k);
    m_keysHeld.clear();
}

void Input::OnBeginFrame() {
    // These flags and the two key lists describe one frame only, so they are cleared before any
    // entry is replayed.
    m_pointerDown = m_pointerUp = m_anyDown = false;
    m_keysDown.clear();
    m_keysUp.clear();
    Engine* engine = Engine::Instance();
    if (!engine) {
        m_queue.clear();
        return;
    }
    World& world = engine->world();
    m_controllerKeys.clear();
    // Runs before the swap so that controller repeats are handled in this same frame, after the
    // events already queued.
    m_controllers.Tick(engine->time().RealTime(), m_controllerKeys);
    for (GameControllers::KeyChange& change : m_controllerKeys)
        m_queue.push_back(Queued{change.down ? Queued::Type::KeyDown : Queued::Type::KeyUp, {}, 0.0f, std::move(change.key)});
    // Handlers may queue more input; that waits for the next frame.
    m_processing.clear();
    // Handlers called from the loop then append to m_queue, not to the vector being iterated,
    // where growth would invalidate the loop's references.
    m_processing.swap(m_queue);
    for (Queued& q : m_processing) {
        switch (q.type) {
            case Queued::Type::Down: {
                // A press arriving while another is still down first ends the old one at its last
                // known position, hence before m_position is overwritten.
                if (m_pressed) {
                    m_dispatcher.Up(world, m_position);
                    if (m_worldPress) m_pointerUp = true;
                    m_worldPress = false;
                }
                m_position = q.position;
                m_pressed = true;
                m_anyDown = true;
                m_overUi = m_dispatcher.Down(world, q.position);
                if (!m_overUi) {
                    m_worldPress = true;
                    m_pointerDown = true;
                    m_downPosition = q.position;
                }
                break;
            }
            case Queued::Type::Move:
                m_position = q.position;
                m_dispatcher.Move(world, q.position);
                break;
            case Queued::Type::Up:
                m_position = q.position;
                // A release with no press in progress, such as one following a Cancel, only moves
                // the pointer.
                if (!m_pressed) break;
                m_dispatcher.Up(world, q.position);
                // Press and release in one batch leave GetPointerDown and GetPointerUp both true,
                // with GetPointer false.
                if (m_worldPress) m_pointerUp = true;
                m_worldPress = false;
                m_pressed = false;
                break;
            case Queued::Type::Scroll:
                m_overUi = m_dispatcher.Scroll(world, q.position, {0.0f, q.amount});
                break;
            case Queued::Type::KeyDown:
                // A key already held is not reported as down again.
                if (!Has(m_keysHeld, q.key)) {
                    m_keysHeld.push_back(q.key);
                    m_keysDown.push_back(q.key);
                }
                break;
            case Queued::Type::KeyUp:
                std::erase_if(m_keysHeld, [&](const std::string& k) { return SameName(k, q.key); });
                m_keysUp.push_back(q.key);
                break;
            case Queued::Type::Cancel: ReleaseAll(); break;
        }
    }
}

}  // namespace gf
