/*
 * Carries out the handle calls that need more than a flag test, and puts new tweens under the
 * manager. Tween::To and Float both pass through Register, which gives the node its default ease
 * and its place in the running set. Calls on an empty handle do nothing.
 */
#include "engine/tween/tween.h"

#include "engine/util/log.h"
#include "engine/tween/tween_manager.h"

namespace gf {

void TweenHandle::Kill(bool complete) {
    const auto node = m_node;  // a callback may reset this handle
    if (!node || node->IsKilled()) return;
    if (complete) node->Complete();
    node->Kill();
}

void TweenHandle::Complete() {
    // The local copy keeps the node alive if a callback resets this handle.
    const auto node = m_node;
    if (node) node->Complete();
}

void TweenHandle::Pause() {
    if (m_node) m_node->paused = true;
}

void TweenHandle::Play() {
    if (m_node) m_node->paused = false;
}

float TweenHandle::Duration() const {
    if (!m_node) return 0.0f;
    const int64_t total = m_node->TotalDuration();
    return total < 0 ? -1.0f : static_cast<float>(TicksToSeconds(total));
}

Tween Tween::Register(std::shared_ptr<TweenNode> node) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        Log::Error("Tween made while no engine runs; it will not play");
        return Tween{};
    }
    // Overwrites any ease already on the node, so a different one must be set after registering.
    node->ease = manager->DefaultEase();
    manager->Add(node);
    return Tween(std::move(node));
}

Tween Tween::Float(Object* owner, float from, float to, float duration, std::function<void(float)> onValue) {
    return To<float>(owner, [from] { return from; }, std::move(onValue), to, duration);
}

Tween& Tween::From() {
    if (m_node && !m_node->MakeFrom())
        Log::Warning("Tween: From() only works on a value tween that has not started");
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (m_node) m_node->SetRelative(relative);
    return *this;
}

}  // namespace gf
