#pragma once

#include "engine/ui/layout_group.h"

namespace gf {

// Children one below the other, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
    std::string TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace gf
