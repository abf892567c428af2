#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace gf {
class Text;
}

namespace glintfall {

// Labels of one row (buttons side by side) share one font size: the largest that fits all of them,
// so a long word in one language does not leave one label smaller than its neighbour.
class UniformTextSize : public gf::Component {
public:
    // Objects under this one, by path ("ReplayButton"), whose texts share the size.
    std::vector<std::string> rows;

    std::string TypeName() const override { return "UniformTextSize"; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::vector<gf::WeakRef<gf::Text>> labels;
};

}  // namespace glintfall
