#pragma once

#include <optional>
#include <vector>

#include "core/rules/board_enums.h"
#include "engine/core/math.h"

namespace gf {
class RectTransform;
}

namespace glintfall {

class BaseScene;
class TutorialHooks;

// The board scene ("GameScene") as the level tutorials see it: they point at its pieces, its
// counters and its booster bar, and open their dialogs over it, without building from the board's
// own folder.
class ITutorialBoard {
public:
    virtual ~ITutorialBoard() = default;

    // The scene controller the dialogs open over.
    virtual BaseScene& TutorialScene() = 0;
    // The number of the level on the board (0 before one was loaded).
    virtual int LevelId() const = 0;
    // The move just played ends the level: every goal is done or the limit is used up.
    virtual bool LevelEndsThisMove() const = 0;

    // Hints the pieces of `type` and picks the one the taps are held to; false when the board
    // holds none to pick.
    virtual bool HighlightBlockType(BlockType type) = 0;
    // The world positions of the largest hinted group, or of the picked piece alone; empty when
    // nothing is picked.
    virtual std::vector<gf::Vec2> HighlightedGroup() = 0;
    // From one cell to the next, in world units.
    virtual gf::Vec2 CellStep() const = 0;
    // Where a player presses, on screen, to clear the hinted group (on a piece ice does not hold);
    // nothing while the board takes no tap or nothing is picked.
    virtual std::optional<gf::Vec2> TutorialTapPoint() = 0;

    // What the spotlight goes round: the limit counter, the goals, the booster bar (null if absent).
    virtual gf::RectTransform* LimitCounter() const = 0;
    virtual gf::RectTransform* GoalsPanel() const = 0;
    virtual gf::RectTransform* BoosterBar() const = 0;
    // Plays the limit counter's pulse that points the player at it.
    virtual void PulseLimitCounter() = 0;

    // The tutorial the board reports to; null when it runs with none.
    virtual TutorialHooks* Tutorial() const = 0;
    virtual void SetTutorial(TutorialHooks* hooks) = 0;
};

}  // namespace glintfall
