#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace glintfall {

// A scene-change button's action: fades to `color` and changes to `scene`.
class SceneTransition : public gf::Component {
public:
    std::string scene = "<Insert scene name>";
    float duration = 1.0f;
    gf::Color color = gf::Color::Black();

    void PerformTransition();

    // Told of every change a SceneTransition starts, with the destination, before the scene loads
    // (the transitions counter listens here).
    inline static gf::Event<const std::string&> onPerform;
};

}  // namespace glintfall
