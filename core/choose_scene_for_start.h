#pragma once

#include <string>

#include "core/game_configuration.h"
#include "engine/core/component.h"

namespace glintfall {

// Picks the destination of the SceneTransition on the same object by the kind of scene.
class ChooseSceneForStart : public gf::Component {
public:
    std::string forge = "ForgeScene";
    std::string levels = "LevelScene";
    std::string roulette = "Roulette";
    SceneType sceneType = SceneType::isForge;

protected:
    void Start() override;
};

}  // namespace glintfall
