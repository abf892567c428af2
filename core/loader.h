#pragma once

#include "core/glintfall_manager.h"
#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace glintfall {

// Carried by every scene that can open first: makes the game manager when none lives yet.
class Loader : public gf::Component {
public:
    gf::Prefab gameManager = GlintfallManager::Template();

protected:
    void Awake() override;
};

}  // namespace glintfall
