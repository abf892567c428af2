#pragma once

#include "engine/ui/layout_group.h"

namespace gf {

// Children side by side, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
    std::string TypeName() const override { return "HorizontalLayoutGroup"; }
};

}  // namespace gf
