#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/tween/sequence.h"

namespace glintfall {

// A pointing hand that pulses; a one-time hand shows on its first start only, ever.
class HandAnimation : public gf::Component {
public:
    float minScaleY = 0.85f;
    float maxScaleY = 1.0f;
    float timeToScaleMin = 0.4f;
    float timeToScaleMax = 0.4f;
    bool oneTime = false;
    int id = 0;

    // "HandOneTime{0}" with the hand's id.
    static std::string OneTimeKey(int id);

    std::string TypeName() const override { return "HandAnimation"; }

protected:
    void Start() override;
    void OnDestroy() override { m_pulse.Kill(); }

private:
    gf::Sequence m_pulse;
};

// A tick that pops in.
class CheckMarkAnimation : public gf::Component {
public:
    void Animation();
    std::string TypeName() const override { return "CheckMarkAnimation"; }
};

}  // namespace glintfall
