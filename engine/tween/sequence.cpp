/*
 * Builds timelines by forwarding each call to a SequenceNode that the Sequence shares with the
 * current TweenManager. Times given in seconds become ticks on the way, and each call returns the
 * same Sequence so that calls can be chained. The methods that add items check m_node first, so on
 * a Sequence without a node they do nothing.
 */
#include "engine/tween/sequence.h"

#include "engine/util/log.h"
#include "engine/tween/tween_manager.h"

namespace gf {

Sequence Sequence::Create(Object* owner) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        Log::Error("Tween sequence made while no engine runs; it will not play");
        return Sequence{};
    }
    auto node = std::make_shared<SequenceNode>();
    // The owner is set before the manager receives the node, so it is never registered without it.
    node->SetOwner(owner);
    manager->Add(node);
    // Add was given the same shared_ptr, so the pointer can be moved here.
    return Sequence(std::move(node));
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (m_node) Seq()->Append(tween.Node());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (m_node) Seq()->Join(tween.Node());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    if (m_node) Seq()->Insert(SecondsToTicks(atSeconds), tween.Node());
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (m_node) Seq()->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (m_node) Seq()->InsertCallback(SecondsToTicks(atSeconds), std::move(callback));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (m_node) Seq()->AppendInterval(SecondsToTicks(seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (m_node) Seq()->PrependInterval(SecondsToTicks(seconds));
    return *this;
}

}  // namespace gf
