#pragma once

#include "engine/render/renderer.h"

namespace gf {

class Preferences;

// Remembers which renderer suited this machine, so that later starts open the window straight
// with it instead of starting the graphics card's driver only to find it emulated. The choice is
// checked again every few starts, in case the machine changed.
Renderer::Backend RememberedBackend(Preferences& prefs);
void RememberBackend(Preferences& prefs, Renderer::Backend chosen, Renderer::Backend asked);

}  // namespace gf
