#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/tween.h"

namespace gf {

// Builds a state's animation on the object as a tween or sequence (owned by the object, so it
// ends with it). An empty clip is a state with nothing to play, such as an idle state.
using AnimClip = std::function<TweenHandle(GameObject&)>;

// Named states played as tween clips, entered by triggers. A clip that ends goes back to the default
// state; a looping one plays until something else is asked for. Triggers nobody defined are
// ignored without a word, since the game fires them at templates that may not have them.
class Animator : public Component {
public:
    // The state whose clip just ended (not one that was cut short).
    Event<const std::string&> onStateFinished;

    // `holdAtEnd`: when the clip ends the object keeps its last pose instead of going back to the
    // default state (a popup's "Close" that is followed by its destruction).
    void AddState(std::string name, AnimClip clip, bool loop = false, bool holdAtEnd = false);
    void SetDefaultState(std::string name);
    // Trigger `trigger` enters `state`. Without a mapping, a trigger enters the state of its own name.
    void AddTrigger(std::string trigger, std::string state);

    void SetTrigger(std::string_view trigger);
    // Cuts the current clip and plays the state from its beginning. False for an unknown state or
    // while the animator is not active and enabled.
    bool Play(std::string_view state);
    // Cuts the current clip where it is.
    void Stop();

    bool HasState(std::string_view state) const { return m_states.find(state) != m_states.end(); }
    const std::string& CurrentState() const { return m_current; }
    const std::string& DefaultState() const { return m_default; }
    // The last trigger set, defined or not (for scripts and tree dumps).
    const std::string& LastTrigger() const { return m_lastTrigger; }
    // A clip is running.
    bool IsPlaying() const { return m_clip.IsActive(); }

    std::string TypeName() const override { return "Animator"; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct State {
        AnimClip clip;
        bool loop = false;
        bool hold = false;
    };
    void PlayDefault();
    void Finished(uint64_t serial);

    std::map<std::string, State, std::less<>> m_states;
    std::map<std::string, std::string, std::less<>> m_triggers;
    std::string m_default;
    std::string m_current;
    std::string m_lastTrigger;
    TweenHandle m_clip;
    uint64_t m_serial = 0;  // which Play a completion belongs to
};

}  // namespace gf
