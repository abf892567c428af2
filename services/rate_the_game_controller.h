#pragma once

#include "engine/core/component.h"

namespace glintfall {

// Offers the rating request on every `oncePer`-th start once the story has begun, until the player
// answers it.
class RateTheGameController : public gf::Component {
public:
    int oncePer = 5;

    static constexpr const char* kStoryStageKey = "CurrentStoryStage";

protected:
    void Start() override;
};

}  // namespace glintfall
