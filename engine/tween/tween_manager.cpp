/*
 * Holds the running tweens and moves them along once per frame. OnAfterUpdate turns the frame's
 * game and real delta times into ticks for Step, which advances the top-level nodes and skips
 * those with a parent. The kill methods share KillMatching, which ends nodes but leaves them in
 * the list; Compact drops them later, so readers of the list must filter out ended nodes
 * themselves.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/tween/sequence_node.h"

namespace gf {

TweenManager* TweenManager::Current() {
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    return &engine->GetOrAdd<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<TweenNode> node) {
    if (!node) return;
    Engine* engine = Engine::Instance();
    // Step compares this stamp with the current frame to give a new tween a zero time step.
    node->addedFrame = engine ? engine->time().FrameCount() : 0;
    m_tweens.push_back(std::move(node));
}

void TweenManager::OnAfterUpdate() {
    const FrameTime& time = Engine::Current().time();
    Step(SecondsToTicks(time.DeltaTime()), SecondsToTicks(time.UnscaledDeltaTime()));
}

void TweenManager::Step(int64_t scaledTicks, int64_t unscaledTicks) {
    Engine* engine = Engine::Instance();
    const uint64_t frame = engine ? engine->time().FrameCount() : 0;
    // A counter rather than a flag, so a nested Step cannot re-enable Compact while an outer pass
    // is still indexing.
    ++m_stepping;
    // By index: callbacks add tweens at the end, and those start in this same pass.
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        // The copied pointer keeps the node alive when a callback's Add reallocates the vector.
        const std::shared_ptr<TweenNode> node = m_tweens[i];
        if (!node->IsActive() || node->parent) continue;
        if (node->paused) {
            if (node->OwnerGone()) node->KillSilently();  // a paused tween must not outlive its target
            continue;
        }
        // Made during this frame: only read its start now, so its time counts from the next frame.
        const int64_t dt = node->addedFrame == frame ? 0 : (node->unscaled ? unscaledTicks : scaledTicks);
        node->Advance(dt);
        if (node->IsComplete()) node->Kill();
    }
    --m_stepping;
    Compact();
}

void TweenManager::Compact() {
    // Erasing during a pass shifts later nodes down: with i at 2, removing element 0 moves element
    // 3 to 2, and the next index, 3, skips it.
    if (m_stepping > 0) return;
    std::erase_if(m_tweens, [](const std::shared_ptr<TweenNode>& n) { return !n->IsActive() || n->parent; });
}

template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
    int killed = 0;
    // Callbacks may add tweens while this runs; those are not in the copy and survive the call.
    const auto snapshot = m_tweens;
    for (const auto& node : snapshot) {
        // Activity is checked again per node because an earlier callback may have ended it.
        if (!node->IsActive() || node->parent || !match(*node)) continue;
        if (complete) node->Complete();
        // Needed even after Complete, which takes an endless tween only to the end of its current
        // loop.
        node->Kill();
        ++killed;
    }
    Compact();
    return killed;
}

int TweenManager::KillById(int64_t id, bool complete) {
    return KillMatching([id](const TweenNode& n) { return n.id == TweenId{id}; }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    return KillMatching(
        [id](const TweenNode& n) {
            const auto* name = std::get_if<std::string>(&n.id);
            return name && *name == id;
        },
        complete);
}

int TweenManager::KillByTarget(const Object* target, bool complete) {
    if (!target) return 0;
    // Sequences ended here are inactive in the loop below, so their children are not searched.
    int killed = KillMatching([target](const TweenNode& n) { return n.HasTarget(target); }, complete);
    for (const auto& node : m_tweens)
        if (node->IsActive() && !node->parent)
            if (auto* sequence = dynamic_cast<SequenceNode*>(node.get())) killed += sequence->KillChildrenWithTarget(target);
    return killed;
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const TweenNode&) { return true; }, complete);
}

bool TweenManager::IsPlaying(int64_t id) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [id](const auto& n) {
        return n->IsActive() && !n->parent && !n->paused && n->id == TweenId{id};
    });
}

bool TweenManager::IsPlaying(std::string_view id) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [id](const auto& n) {
        const auto* name = std::get_if<std::string>(&n->id);
        return n->IsActive() && !n->parent && !n->paused && name && *name == id;
    });
}

bool TweenManager::IsTweening(const Object* target) const {
    // Paused tweens count here, unlike in IsPlaying.
    return std::any_of(m_tweens.begin(), m_tweens.end(),
                       [target](const auto& n) { return n->IsActive() && !n->parent && n->HasTarget(target); });
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& n) { return n->IsActive() && !n->parent; }));
}

}  // namespace gf
