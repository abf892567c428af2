#pragma once

#include <string>

#include "engine/core/component.h"

namespace gf {

// Tells a layout group how to treat this child: leave it out, or give it a preferred size (canvas
// units; below 0 means "use the child's current size").
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;

    std::string TypeName() const override { return "LayoutElement"; }
};

}  // namespace gf
