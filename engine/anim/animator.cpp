/*
 * Runs one state's clip at a time and decides what follows when it ends. A trigger resolves to a
 * state and calls Play, which cuts the running clip, builds the new one and ties its completion to
 * Finished. Play and Stop both raise m_serial, so a completion left over from an earlier state can
 * be told apart and ignored.
 */
#include "engine/anim/animator.h"

#include <utility>

#include "engine/core/game_object.h"

namespace gf {

void Animator::AddState(std::string name, AnimClip clip, bool loop, bool holdAtEnd) {
    m_states[std::move(name)] = State{std::move(clip), loop, holdAtEnd};
}

void Animator::SetDefaultState(std::string name) {
    m_default = std::move(name);
    if (IsStarted() && IsActiveAndEnabled() && !IsPlaying()) PlayDefault();
}

void Animator::AddTrigger(std::string trigger, std::string state) { m_triggers[std::move(trigger)] = std::move(state); }

void Animator::SetTrigger(std::string_view trigger) {
    m_lastTrigger = trigger;
    if (auto it = m_triggers.find(trigger); it != m_triggers.end()) {
        Play(it->second);
        return;
    }
    if (HasState(trigger)) Play(trigger);
}

bool Animator::Play(std::string_view name) {
    auto it = m_states.find(name);
    if (it == m_states.end() || !IsActiveAndEnabled()) return false;
    Stop();
    const uint64_t serial = ++m_serial;
    m_current = it->first;
    const State& state = it->second;
    TweenHandle clip = state.clip ? state.clip(gameObject()) : TweenHandle{};
    if (serial != m_serial) return true;  // the clip builder itself switched state
    const std::shared_ptr<TweenNode> node = clip.Node();
    if (!node || !node->IsActive()) {
        // Nothing to play: over at once, unless it is a pose to hold (a looping or the default state).
        if (!state.loop && m_current != m_default) Finished(serial);
        return true;
    }
    if (state.loop) {
        node->loops = -1;
    } else {
        WeakRef<Animator> self(this);
        // A completion callback the clip already carried is kept and runs first. The animator is
        // held weakly, as it may be gone by then.
        node->onComplete = [previous = std::move(node->onComplete), self, serial] {
            if (previous) previous();
            if (Animator* a = self.Get()) a->Finished(serial);
        };
    }
    m_clip = std::move(clip);
    return true;
}

void Animator::Stop() {
    ++m_serial;
    // m_clip is emptied before the kill, so code that runs during it sees no clip playing.
    TweenHandle clip = std::exchange(m_clip, TweenHandle{});
    clip.Kill();
}

void Animator::Finished(uint64_t serial) {
    if (serial != m_serial) return;
    m_clip = TweenHandle{};
    // Copied because a listener may call Play, which changes m_current while the name is still
    // needed.
    const std::string state = m_current;
    onStateFinished.Invoke(state);
    if (serial != m_serial) return;  // a listener played something else
    auto it = m_states.find(state);
    const bool hold = it != m_states.end() && it->second.hold;
    // A default state that ends is not entered again from here, or a one-shot default would repeat
    // forever.
    if (!hold && !m_default.empty() && state != m_default && IsActiveAndEnabled()) PlayDefault();
}

void Animator::PlayDefault() {
    if (!m_default.empty()) Play(m_default);
}

void Animator::OnEnable() {
    // The first enable comes before Start, when the states may not be added yet.
    if (IsStarted()) PlayDefault();
}

void Animator::Start() {
    // A state played before Start has set m_current and is left alone.
    if (m_current.empty()) PlayDefault();
}

void Animator::OnDisable() { Stop(); }

void Animator::OnDestroy() { Stop(); }

}  // namespace gf
