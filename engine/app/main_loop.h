#pragma once

#include <functional>
#include <string>

namespace gf {

// Who drives the frame loop. The desktop loops itself and paces frames by waiting; a browser calls
// one step per animation frame and must never be kept waiting.
//
// Calls `step` until it returns false, then `finish`, and returns the exit code `finish` gives. In a
// browser the call does not return: the page keeps the program (and the caller's locals) alive and
// reports the exit code to the page when the run ends.
int RunMainLoop(const std::function<bool()>& step, const std::function<int()>& finish);

// True where the host calls each step at its own pace: the loop must not sleep or wait for events.
bool HostPacesFrames();

// What the page around the game tells it and may ask of it. Nothing calls these on the desktop,
// where window events say the same.
struct PageHooks {
    std::function<void(bool hidden)> visibility;  // the tab was hidden or shown again
    std::function<void()> leaving;                // the page is being closed or reloaded
    std::function<std::string()> status;          // a JSON object for the page's own checks
    std::function<std::string()> tree;            // the scene tree as the autopilot's dump-tree writes it
};
void ConnectPage(PageHooks hooks);

}  // namespace gf
