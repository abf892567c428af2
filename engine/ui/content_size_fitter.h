#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gf {

class RectTransform;

// Sizes its object's rectangle to what the layout group (or else the text) on the same object needs,
// for example the content of a scroll view growing with its rows.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Called by the layout pass before the rectangle is placed.
    void Fit(RectTransform& rect, const Rect& parentLocalRect);
    std::string TypeName() const override { return "ContentSizeFitter"; }
};

}  // namespace gf
