/*
 * Drives the frame loop in place, blocking the caller until a step returns false.
 */
#include "engine/app/main_loop.h"

namespace gf {

int RunMainLoop(const std::function<bool()>& step, const std::function<int()>& finish) {
    while (step()) {
    }
    return finish();
}

bool HostPacesFrames() { return false; }

void ConnectPage(PageHooks) {}

}  // namespace gf
