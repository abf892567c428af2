#pragma once

#include <string>

#include "engine/core/component.h"

namespace gf {

// Clips the drawing and the pointer hits of the children of its object to the object's rectangle
// (screen-aligned: the bounding box on screen). The viewport of a scroll view carries one.
class RectMask : public Component {
public:
    std::string TypeName() const override { return "RectMask"; }
};

}  // namespace gf
