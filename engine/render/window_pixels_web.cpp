/*
 * Asks for no flags, leaving high-DPI drawing off.
 */
#include "engine/render/window_pixels.h"

namespace gf {

uint32_t WindowPixelFlags() { return 0; }

}  // namespace gf
