/*
 * Hands the frame loop to the browser, which calls Step once per animation frame. The browser's
 * callbacks are plain functions, so the loop's closures and the page hooks live in globals that
 * RunMainLoop and ConnectPage fill. When the run ends, Step stops the loop, finishes the game,
 * drops the hooks and only then reports the exit code.
 */
#include "engine/app/main_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

extern "C" void glintfall_page_connected();

namespace gf {
namespace {

std::function<bool()> g_step;
std::function<int()> g_finish;
PageHooks g_page;
std::string g_status;

void Step() {
    if (g_step()) return;
    emscripten_cancel_main_loop();
    const int code = g_finish();
    // From here on the status and tree exports answer "{}" and the page events do nothing.
    g_step = nullptr;
    g_page = PageHooks();
    EM_ASM({ if (Module.glintfallExited) Module.glintfallExited($0); }, code);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (g_page.visibility) g_page.visibility(event->hidden != 0);
    return EM_FALSE;
}

const char* OnLeaving(int, const void*, void*) {
    if (g_page.leaving) g_page.leaving();
    return nullptr;  // no "leave this page?" question
}

}  // namespace

int RunMainLoop(const std::function<bool()>& step, const std::function<int()>& finish) {
    g_step = step;
    g_finish = finish;
    // Once per animation frame; the simulated endless loop keeps the caller's stack as it is.
    emscripten_set_main_loop(Step, 0, 1);
    return 0;
}

bool HostPacesFrames() { return true; }

void ConnectPage(PageHooks hooks) {
    g_page = std::move(hooks);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnLeaving);
    glintfall_page_connected();
}

}  // namespace gf

// The page's checks read the game's state through this.
extern "C" EMSCRIPTEN_KEEPALIVE const char* glintfall_status() {
    // Kept in a global so the returned pointer outlives the call; the next status or tree call
    // overwrites it.
    gf::g_status = gf::g_page.status ? gf::g_page.status() : "{}";
    return gf::g_status.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* glintfall_tree() {
    gf::g_status = gf::g_page.tree ? gf::g_page.tree() : "{}";
    return gf::g_status.c_str();
}
