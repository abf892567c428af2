#pragma once

#include "engine/core/component.h"

namespace glintfall {

// Sets the engine's target frame rate when the scene starts.
class SetFps : public gf::Component {
public:
    int fps = 60;

protected:
    void Start() override;
};

}  // namespace glintfall
