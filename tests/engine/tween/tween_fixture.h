#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/tintable.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace gf::testing {

// A component with a value and a tint to animate. Writes go through the fixture's counter, which
// outlives the component, so writes after its destruction are still seen (and ASan sees the touch).
class Probe : public Component, public Tintable {
public:
    float value = 0.0f;
    Color tint = Color::White();
    Color GetTint() const override { return tint; }
    void SetTint(const Color& c) override { tint = c; }
};

class TweenFixture : public ::testing::Test {
public:
    Engine engine;
    GameObject& object = engine.world().CreateObject("Target");
    Probe& probe = object.AddComponent<Probe>();
    GameObject& other = engine.world().CreateObject("Other");
    int writes = 0;
    std::vector<std::string> log;

    // 10 ms frames keep expected values round.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(int64_t{10'000});
    }
    // Frames since `base`, which a table case resets when it begins.
    uint64_t base = 0;
    uint64_t FrameNo() { return engine.time().FrameCount() - base; }
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(FrameNo())); }

    // Linear tween of probe.value, owned by the probe.
    Tween ValueTween(float end, float seconds) {
        Probe* p = &probe;
        int* w = &writes;
        return Tween::To<float>(
                   p, [p] { return p->value; },
                   [p, w](float v) {
                       p->value = v;
                       ++*w;
                   },
                   end, seconds)
            .SetEase(Ease::Linear);
    }
    TweenManager& Manager() { return *TweenManager::Current(); }
};

}  // namespace gf::testing
