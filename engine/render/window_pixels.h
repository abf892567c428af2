#pragma once

#include <cstdint>

namespace gf {

// SDL window flags for the pixels a window is drawn in. The desktop asks for the screen's own pixels;
// in a browser SDL 2.26's renderer keeps drawing in CSS pixels on a canvas of device pixels (a
// quarter of the canvas at a ratio of 2), so the page's canvas stays at CSS pixels there.
uint32_t WindowPixelFlags();

}  // namespace gf
