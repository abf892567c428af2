#pragma once

#include <memory>
#include <string>

#include "core/base_scene.h"
#include "engine/core/object.h"

namespace glintfall {

class Journeyman;
class JourneymanDataController;

// The forge scene's controller: starts the journeyman, opens the forge's popups, and leads back to
// the map (Esc closes the top popup first).
class IdleZoneScene : public BaseScene {
public:
    gf::WeakRef<Journeyman> journeymen;
    std::shared_ptr<JourneymanDataController> journeymanDataController;

    Journeyman* Journeymen() const { return journeymen.Get(); }
    void GoToMap();

    // "LevelScene" when the map is there, else the home scene.
    static std::string MapSceneName();

    static constexpr const char* kSceneName = "ForgeScene";
    static constexpr const char* kMapScene = "LevelScene";
    static constexpr const char* kHomeScene = "HomeScene";

protected:
    void Start() override;
    void Update() override;
};

// Builds the forge scene: call from the scene's builder.
void BuildForgeScene();

}  // namespace glintfall
