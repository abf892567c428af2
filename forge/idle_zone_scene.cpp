/*
 * Hands the scene to its journeyman at start, then lets Escape close a popup or leave for the map.
 */
#include "forge/idle_zone_scene.h"

#include "core/scene_transition.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "forge/journeyman.h"

namespace glintfall {

std::string IdleZoneScene::MapSceneName() {
    return gf::TheWorld().HasScene(kMapScene) ? kMapScene : kHomeScene;
}

void IdleZoneScene::Start() {
    if (Journeyman* j = journeymen.Get()) j->Initialize(*this);
}

void IdleZoneScene::Update() {
    gf::Input* input = gf::Input::Current();
    if (!input || !input->GetKeyDown("Escape")) return;
    // Escape leaves the scene only when no popup is open.
    if (OpenPopupCount() > 0)
        CloseCurrentPopup();
    else
        GoToMap();
}

void IdleZoneScene::GoToMap() {
    SceneTransition* transition = gameObject().GetComponent<SceneTransition>();
    // Added on first use and found again afterwards, so repeated calls share one transition.
    if (!transition) transition = &gameObject().AddComponent<SceneTransition>();
    transition->scene = MapSceneName();
    transition->PerformTransition();
}

}  // namespace glintfall
