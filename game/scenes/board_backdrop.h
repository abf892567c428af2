#pragma once

#include "engine/core/component.h"

namespace glintfall {

// Keeps the board's background picture covering the whole camera view, whatever the camera's
// zoom for the level, without stretching it.
class BoardBackdrop : public gf::Component {
public:
    float pictureAspect = 720.0f / 1280.0f;

    std::string TypeName() const override { return "BoardBackdrop"; }

protected:
    void LateUpdate() override;
};

}  // namespace glintfall
