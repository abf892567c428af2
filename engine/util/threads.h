#pragma once

namespace gf {

// Whether this build may start threads of its own. A browser page runs the game on one thread (no
// cross-origin isolation needed, any static host serves it): work that would go to a thread runs
// inline or is not done.
bool CanStartThreads();

}  // namespace gf
