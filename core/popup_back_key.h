#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace glintfall {

class AnimatedButton;

// Esc (a controller's B) on a popup whose scene leaves the key to it: presses the popup's own way back
// (`button`: close, give up, next), or closes the popup when it has none. Only while the popup is the
// top one of its scene, after the scene's own handling in the same frame.
class PopupBackKey : public gf::Component {
public:
    gf::WeakRef<AnimatedButton> button;

    std::string TypeName() const override { return "PopupBackKey"; }

protected:
    void LateUpdate() override;
};

}  // namespace glintfall
