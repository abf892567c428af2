/*
 * Looks the renderer up afresh on each call, so the reported size can change once it becomes
 * ready.
 */
#include "engine/render/screen.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace gf {
namespace {
// Null without an engine, without a renderer service, or before it is ready.
const Renderer* Current() {
    Engine* engine = Engine::Instance();
    const Renderer* renderer = engine ? engine->Service<Renderer>() : nullptr;
    return renderer && renderer->Ready() ? renderer : nullptr;
}
}  // namespace

int Screen::Width() {
    const Renderer* r = Current();
    return r ? r->LogicalWidth() : kDefaultWidth;
}

int Screen::Height() {
    const Renderer* r = Current();
    return r ? r->LogicalHeight() : kDefaultHeight;
}

}  // namespace gf
