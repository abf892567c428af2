#pragma once

#include <functional>
#include <memory>

#include "engine/tween/sequence_node.h"
#include "engine/tween/tween.h"

namespace gf {

// Tweens and callbacks on one timeline, with the same options as a tween (an ease on a sequence
// bends its whole timeline). Build it in the frame it is made: a sequence that has started takes
// no more items. A tween's own options must be set before it is added.
class Sequence final : public TweenBuilder<Sequence> {
public:
    using TweenBuilder<Sequence>::TweenBuilder;

    // `owner` (may be null) bounds the sequence's life and that of its callbacks.
    static Sequence Create(Object* owner = nullptr);

    Sequence& Append(const TweenHandle& tween);
    // Starts with the tween added last.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);

private:
    SequenceNode* Seq() const { return static_cast<SequenceNode*>(m_node.get()); }
};

}  // namespace gf
