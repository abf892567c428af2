/*
 * Asks SDL for a drawable at the display's full density.
 */
#include "engine/render/window_pixels.h"

#include <SDL.h>

namespace gf {

uint32_t WindowPixelFlags() { return SDL_WINDOW_ALLOW_HIGHDPI; }

}  // namespace gf
