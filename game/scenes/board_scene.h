#pragma once

namespace gf {
class Engine;
class Scene;
}  // namespace gf

namespace glintfall {

// Registers "GameScene" (the board) and the templates of the popups the board owns
// ("Popups/LevelGoalsPopup", "Popups/RegenLevelPopup").
void RegisterBoardScene(gf::Engine& engine);

// Builds the board scene's objects: camera, background, pools, top bar, booster bar, canvases and
// the GameScene controller (which lays the level out when it starts).
void BuildBoardScene(gf::Scene& scene);

}  // namespace glintfall
