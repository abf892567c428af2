/*
 * Hands its fps value to the engine's clock on start.
 */
#include "core/set_fps.h"

#include "engine/core/engine.h"

namespace glintfall {

void SetFps::Start() { gf::Time().SetTargetFrameRate(fps); }

}  // namespace glintfall
