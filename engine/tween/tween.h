#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/frame_time.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_node.h"
#include "engine/tween/tweener.h"

namespace gf {

// A handle to a running tween or sequence. Copies share the tween; an empty handle ignores every call.
// A tween plays from the frame it is made in: that frame only reads its start, time counts from the next.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenNode> node) : m_node(std::move(node)) {}

    bool IsValid() const { return m_node != nullptr; }
    explicit operator bool() const { return IsActive(); }
    // Neither killed nor finished.
    bool IsActive() const { return m_node && m_node->IsActive(); }
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const { return IsActive() && !m_node->paused; }
    bool IsComplete() const { return m_node && m_node->IsComplete(); }

    // Stops the tween where it is; with `complete` it first jumps to its end (callbacks included).
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    float Elapsed() const { return m_node ? static_cast<float>(TicksToSeconds(m_node->Position())) : 0.0f; }
    // Delay and every loop; negative when it loops forever.
    float Duration() const;
    int CompletedLoops() const { return m_node ? m_node->CompletedLoops() : 0; }
    const std::shared_ptr<TweenNode>& Node() const { return m_node; }
    bool operator==(const TweenHandle& other) const { return m_node == other.m_node; }

protected:
    std::shared_ptr<TweenNode> m_node;
};

// Chained options shared by tweens and sequences; each returns the handle it was called on.
template <class Self>
class TweenBuilder : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetDelay(float seconds) { return Apply([&](TweenNode& n) { n.delay = SecondsToTicks(seconds < 0 ? 0 : seconds); }); }
    // count < 0 repeats forever; 0 counts as 1.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Apply([&](TweenNode& n) {
            n.loops = count < 0 ? -1 : count;
            n.loopType = type;
        });
    }
    Self& SetEase(Ease ease) { return Apply([&](TweenNode& n) { n.ease = ease; }); }
    Self& SetId(int64_t id) { return Apply([&](TweenNode& n) { n.id = id; }); }
    Self& SetId(std::string id) { return Apply([&](TweenNode& n) { n.id = std::move(id); }); }
    // Runs on game time by default; unscaled keeps running while the game time is slowed or stopped.
    Self& SetUpdate(bool unscaled) { return Apply([&](TweenNode& n) { n.unscaled = unscaled; }); }
    // Ties the tween to an object: it ends silently when the object is destroyed.
    Self& SetLink(Object* owner) { return Apply([&](TweenNode& n) { n.SetOwner(owner); }); }
    Self& OnStart(std::function<void()> fn) { return Apply([&](TweenNode& n) { n.onStart = std::move(fn); }); }
    Self& OnUpdate(std::function<void()> fn) { return Apply([&](TweenNode& n) { n.onUpdate = std::move(fn); }); }
    Self& OnStepComplete(std::function<void()> fn) { return Apply([&](TweenNode& n) { n.onStepComplete = std::move(fn); }); }
    Self& OnComplete(std::function<void()> fn) { return Apply([&](TweenNode& n) { n.onComplete = std::move(fn); }); }
    Self& OnKill(std::function<void()> fn) { return Apply([&](TweenNode& n) { n.onKill = std::move(fn); }); }

private:
    template <class Fn>
    Self& Apply(Fn&& fn) {
        if (m_node) fn(*m_node);
        return static_cast<Self&>(*this);
    }
};

// A tween of one value. Shortcuts for transforms, tints and interface elements build on To.
class Tween final : public TweenBuilder<Tween> {
public:
    using TweenBuilder<Tween>::TweenBuilder;

    // Tweens the value behind getter/setter to `end` over `duration` seconds. `owner` (may be null)
    // bounds its life. T is float, Vec2 or Color.
    template <class T>
    static Tween To(Object* owner, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        auto node = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, SecondsToTicks(std::max(duration, 0.0f)));
        node->SetOwner(owner);
        return Register(std::move(node));
    }
    // Calls onValue with values from `from` to `to`.
    static Tween Float(Object* owner, float from, float to, float duration, std::function<void(float)> onValue);

    // Plays from the given end value to the value the target has now, jumping to the start at once.
    Tween& From();
    // The end value is added to the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);

    // Adds an installed tween to the running set; an empty handle when there is no engine.
    static Tween Register(std::shared_ptr<TweenNode> node);
};

}  // namespace gf
