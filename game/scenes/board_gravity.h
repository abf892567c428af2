#pragma once

#include "engine/core/routine.h"

namespace glintfall {

class GameScene;

// What follows every move: pieces fall and the columns refill, collectables that reached the
// bottom row are collected (and everything falls again), then the end of the level is checked.
class BoardGravity {
public:
    explicit BoardGravity(GameScene& scene) : m_scene(scene) {}

    // Falls, collections and the end check, as a routine of the level.
    gf::Routine ApplyGravityAsync();
    void ApplyGravity();
    void CheckForCollectables();
    bool Running() const { return m_running > 0; }
    // A replay stopped every routine: the ones that were running are forgotten.
    void OnPlayStopped();

private:
    struct Guard;

    GameScene& m_scene;
    int m_running = 0;
    int m_generation = 0;
};

}  // namespace glintfall
