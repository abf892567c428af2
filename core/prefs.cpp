/*
 * Finds the engine's preference store, or falls back to one shared in-memory store that lasts as
 * long as the process.
 */
#include "core/prefs.h"

#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace glintfall {

gf::Preferences& Prefs() {
    if (gf::Engine* engine = gf::Engine::Instance())
        if (gf::Preferences* prefs = engine->Service<gf::Preferences>()) return *prefs;
    static gf::Preferences fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        gf::Log::Warning("No preference store is installed; settings and progress are kept in memory only");
    }
    return fallback;
}

}  // namespace glintfall
