#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_node.h"

namespace gf {

// A timeline of tweens and callbacks placed at fixed times. Tweens inside read their start values
// when the sequence first reaches them, so a move appended after another move starts where the
// first one ended.
class SequenceNode final : public TweenNode {
public:
    SequenceNode() { ease = Ease::Linear; }

    int64_t LoopDuration() const override { return m_duration; }

    // False (with a log line) when the tween cannot be placed: already running, in another
    // sequence, killed, this sequence itself, or this sequence has started.
    bool Append(const std::shared_ptr<TweenNode>& tween);
    bool Join(const std::shared_ptr<TweenNode>& tween);
    bool Insert(int64_t at, const std::shared_ptr<TweenNode>& tween);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(int64_t at, std::function<void()> callback);
    bool AppendInterval(int64_t interval);
    bool PrependInterval(int64_t interval);

    size_t ItemCount() const { return m_items.size(); }
    void Kill() override;
    void KillSilently() override;
    // Kills nested tweens aimed at `target`; the sequence plays on without them.
    int KillChildrenWithTarget(const Object* target);

protected:
    void Render(int64_t from, int64_t to, bool loopStart, bool fireCallbacks) override;

private:
    struct Item {
        int64_t at = 0;
        int64_t length = 0;
        std::shared_ptr<TweenNode> tween;  // empty for a callback
        std::function<void()> callback;
    };
    bool CanEdit() const;
    bool Accept(const std::shared_ptr<TweenNode>& tween);
    void Place(int64_t at, Item item);
    int64_t Map(int64_t position) const;

    std::vector<Item> m_items;  // sorted by time, then by the order they were added
    int64_t m_duration = 0;
    int64_t m_lastAt = 0;  // where the last added tween starts, for Join
};

}  // namespace gf
