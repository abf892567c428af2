#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_node.h"
#include "engine/util/random.h"

namespace gf {

// Steps every running tween once per frame, after the component updates and routines, on game time
// (or real time for unscaled tweens). Installed on the engine the first time a tween is made.
class TweenManager final : public EngineService {
public:
    static constexpr FrameOrder kFrameOrder = FrameOrder::Tweens;

    // The current engine's manager, installed on first use; nullptr when no engine runs.
    static TweenManager* Current();

    void Add(std::shared_ptr<TweenNode> node);

    // Each returns how many tweens it ended. With `complete` they first jump to their end.
    int KillById(int64_t id, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    // Tweens owned by the object, by one of its components when it is a scene object, and such
    // tweens nested inside sequences.
    int KillByTarget(const Object* target, bool complete = false);
    int KillAll(bool complete = false);

    bool IsPlaying(int64_t id) const;
    bool IsPlaying(std::string_view id) const;
    bool IsTweening(const Object* target) const;
    // Running top-level tweens and sequences.
    size_t ActiveCount() const;

    // Ease given to new tweens (sequences start Linear).
    Ease DefaultEase() const { return m_defaultEase; }
    void SetDefaultEase(Ease ease) { m_defaultEase = ease; }
    // Random source of shakes, seeded for repeatable runs.
    gf::Random& Random() { return m_random; }
    void Seed(uint64_t seed) { m_random.Seed(seed); }

    // One step of every tween; the engine calls it through OnAfterUpdate.
    void Step(int64_t scaledTicks, int64_t unscaledTicks);
    void OnAfterUpdate() override;
    // A tween waiting out its delay changes nothing yet, but is counted: delays are short.
    int64_t TicksUntilChange() const override { return ActiveCount() > 0 ? 0 : kNoWake; }

private:
    template <class Match>
    int KillMatching(Match match, bool complete);
    void Compact();

    std::vector<std::shared_ptr<TweenNode>> m_tweens;
    int64_t m_lastGameTicks = 0;
    bool m_haveLastTicks = false;
    int m_stepping = 0;
    Ease m_defaultEase = Ease::OutQuad;
    gf::Random m_random{0x6a1f};
};

}  // namespace gf
