#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_scaler.h"

namespace glintfall {

// Sets the canvas scaler's width/height match from the configuration: the first resolution override
// of exactly the screen's pixel size, else the default.
class AdjustCanvasToResolution : public gf::Component {
public:
    gf::WeakRef<gf::CanvasScaler> canvasScaler;

protected:
    void Awake() override;
};

}  // namespace glintfall
