/*
 * Creates the game manager from its template unless one is already live.
 */
#include "core/loader.h"

#include "engine/core/engine.h"

namespace glintfall {

void Loader::Awake() {
    if (!GlintfallManager::instance) gf::Instantiate(gameManager, nullptr);
}

}  // namespace glintfall
