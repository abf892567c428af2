#pragma once

#include <vector>

#include "core/rules/board_enums.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace glintfall {

class Block;
class GameScene;
class TileEntity;

// The hint on the board: after five idle seconds a group that can be cleared lights up; a board with
// none is regenerated. The block tutorial lights up the blocks it asks for the same way.
class BoardHints {
public:
    explicit BoardHints(GameScene& scene) : m_scene(scene) {}

    // Forgets the hint and the tutorial's block, for a new layout.
    void Reset();
    // Counts the idle time of a frame in which play takes input; a press restarts it.
    void Tick(float deltaSeconds, bool pressed);
    // The player acted: the count starts again and the hint goes off.
    void Restart();
    void HighlightRandomMatch();
    void ShowBlockType(BlockType neededblockType);
    // The lit pieces stop glowing.
    void ClearHint();
    // A piece that leaves the board is no longer part of the hint.
    void Forget(const TileEntity* piece);
    bool Regenerating() const { return m_regenerating; }
    // A replay stops the regeneration with the other routines of the level.
    void OnPlayStopped() { m_regenerating = false; }

    bool suggestedMatch() const { return m_suggestedMatch; }
    const std::vector<gf::WeakRef<TileEntity>>& suggestedMatchBlocks() const { return m_suggestedMatchBlocks; }
    Block* tutorialBlock() const { return m_tutorialBlock.Get(); }
    float accTime() const { return m_accTime; }

private:
    gf::Routine RegenerateLevel();

    GameScene& m_scene;
    float m_accTime = 0.0f;
    bool m_suggestedMatch = false;
    std::vector<gf::WeakRef<TileEntity>> m_suggestedMatchBlocks;
    gf::WeakRef<Block> m_tutorialBlock;
    bool m_regenerating = false;
};

}  // namespace glintfall
