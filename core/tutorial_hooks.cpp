/*
 * Keeps one process-wide factory for a board's tutorial controller; until one is installed, asking
 * for a controller gives null.
 */
#include "core/tutorial_hooks.h"

#include <utility>

namespace glintfall {
namespace {

TutorialHooks::Factory& InstalledFactory() {
    // Built on first use, so installing a factory during static initialisation works too.
    static TutorialHooks::Factory factory;
    return factory;
}

}  // namespace

void TutorialHooks::InstallFactory(Factory factory) { InstalledFactory() = std::move(factory); }

TutorialHooks* TutorialHooks::CreateFor(ITutorialBoard& board) {
    const Factory& factory = InstalledFactory();
    return factory ? factory(board) : nullptr;
}

}  // namespace glintfall
