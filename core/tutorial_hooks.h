#pragma once

#include <functional>

namespace gf {
class GameObject;
}

namespace glintfall {

class ITutorialBoard;

// The points where the level tutorials step into the board: the goals popup has opened at the start
// of a level, a tap cleared a group, the board looked for collectables after a move. The tutorial
// module installs a factory that puts its controller on the board scene; without one the board runs
// with no tutorial at all.
class TutorialHooks {
public:
    virtual ~TutorialHooks() = default;

    // The goals popup is open; `goalsPopup` is its object, so a dialog can be chained on its close.
    virtual void OnLevelStart(ITutorialBoard& board, gf::GameObject& goalsPopup) = 0;
    // A tap destroyed a group: the block tutorial is passed and the spotlight goes off.
    virtual void OnGroupCleared(ITutorialBoard& board) = 0;
    // After every tap that destroyed a group, once the board has taken the move.
    virtual void OnTapFollowUp(ITutorialBoard& board) = 0;
    // Each time the board has looked for collectables at the end of a move.
    virtual void OnCollectablesChecked(ITutorialBoard& board) = 0;

    // Builds the controller on the board scene's object; nullptr means no tutorial.
    using Factory = std::function<TutorialHooks*(ITutorialBoard& board)>;
    static void InstallFactory(Factory factory);
    static TutorialHooks* CreateFor(ITutorialBoard& board);
};

}  // namespace glintfall
