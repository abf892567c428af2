#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/rules/board_rules.h"

namespace glintfall {

class GameScene;
class TileEntity;

// A press on the board: the pointer's cell, a group cleared or a booster fired through the rules,
// the wrong block of the block tutorial (a sound and a penalty), and what a move sets going.
class BoardTaps {
public:
    explicit BoardTaps(GameScene& scene) : m_scene(scene) {}

    // The frame's pointer press: a booster placed, or a cell tapped; any press restarts the hint.
    void HandlePointer();
    void TapCell(int idx);
    void DestroyBlock(TileEntity* blockToDestroy);
    void DestroyBooster(TileEntity* blockToDestroy);
    void GetMatches(TileEntity* go, std::vector<TileEntity*>& matchedTiles) const;

private:
    TutorialGate Gate() const;
    gf::Vec2 ScreenToWorld(gf::Vec2 screen) const;
    int CellUnder(gf::Vec2 worldPoint) const;

    GameScene& m_scene;
};

}  // namespace glintfall
