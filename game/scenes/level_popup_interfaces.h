#pragma once

#include <cstdint>

namespace gf {
class GameObject;
}

namespace glintfall {

class GameScene;
class IBoosterButton;

// Which offer an advertisement warning comes before.
enum class WarnType : std::int32_t { Win, Rebirth };

// What the board hands to the popups that end a level. The popup components implement these, so the
// board opens them by resource path and fills whatever template is registered there.
class IEndGamePopup {
public:
    virtual ~IEndGamePopup() = default;
    virtual void SetLevel(int level) = 0;
    virtual void SetScore(int score) = 0;
    // Copies the goal elements under `group` (the top bar's goals) into the popup.
    virtual void SetGoals(gf::GameObject& group) = 0;
    // Shows the level's score to reach beside the goals, ticked when it was reached.
    virtual void SetScoreGoal(int /*score*/, bool /*reached*/) {}
};

class IWinPopup : public IEndGamePopup {
public:
    virtual void SetMoves(int moves) = 0;
    virtual void SetStars(int stars, int lvl) = 0;
    virtual void SetGameScene(GameScene& scene) = 0;
    // The coins the win has paid; the popup may offer to double them.
    virtual void SetCoins(int coins) = 0;
};

class INoMovesOrTimePopup {
public:
    virtual ~INoMovesOrTimePopup() = default;
    virtual void SetGameScene(GameScene& scene, int moves, int lvl) = 0;
};

// "Popups/BuyBoostersPopup" opened from an in-level booster button when the player owns none.
class IBuyBoostersPopup {
public:
    virtual ~IBuyBoostersPopup() = default;
    virtual void SetBooster(IBoosterButton* button) = 0;
};

// "Popups/AdsWarningPOpup": shown once before the first advertisement of each kind.
class IAdsWarningPopup {
public:
    virtual ~IAdsWarningPopup() = default;
    // `caller` is the win popup or the out-of-limit popup that asked.
    virtual void SetWarning(GameScene& scene, WarnType type, gf::GameObject* caller) = 0;
};

}  // namespace glintfall
