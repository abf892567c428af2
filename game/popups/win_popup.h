#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/popups/end_game_popup.h"

namespace glintfall {

class GameScene;
class SceneTransition;
class UiParticles;

// The won level: the stars earned pop in one by one, the score counts up, and the player goes on to
// the map or plays again. A coin reward, when a level pays one, can be doubled by an advertisement.
class WinPopup : public EndGamePopup, public IWinPopup {
public:
    gf::WeakRef<gf::Image> star1;
    gf::WeakRef<gf::Image> star2;
    gf::WeakRef<gf::Image> star3;
    gf::WeakRef<UiParticles> star1Particles;
    gf::WeakRef<UiParticles> star1WhiteParticles;
    gf::WeakRef<UiParticles> star2Particles;
    gf::WeakRef<UiParticles> star2WhiteParticles;
    gf::WeakRef<UiParticles> star3Particles;
    gf::WeakRef<UiParticles> star3WhiteParticles;
    gf::Sprite disabledStarSprite;
    gf::WeakRef<UiParticles> coinsParticles;
    gf::WeakRef<gf::Text> coinsAmount;
    gf::WeakRef<gf::GameObject> doubleButton;
    gf::WeakRef<gf::GameObject> freeSpinButton;
    // The next button's change to the map.
    gf::WeakRef<SceneTransition> nextSceneTransition;
    gf::WeakRef<gf::GameObject> dialogue;
    gf::WeakRef<gf::Text> dialogueText;
    int valueCoins = 0;
    int levelNum = 0;
    gf::WeakRef<GameScene> gameScene;
    int moves = 0;
    std::string oneTimeSec = "oneTimeSecppKey";
    std::string oneTimeThi = "oneTimeThippKey";

    void ListReferences(References& refs) const override {
        EndGamePopup::ListReferences(refs);
        refs("star1", star1);
        refs("star2", star2);
        refs("star3", star3);
        refs("star1Particles", star1Particles);
        refs("star1WhiteParticles", star1WhiteParticles);
        refs("star2Particles", star2Particles);
        refs("star2WhiteParticles", star2WhiteParticles);
        refs("star3Particles", star3Particles);
        refs("star3WhiteParticles", star3WhiteParticles);
        refs("coinsParticles", coinsParticles);
        refs("coinsAmount", coinsAmount);
        refs("doubleButton", doubleButton);
        refs("freeSpinButton", freeSpinButton);
        refs("nextSceneTransition", nextSceneTransition);
        refs("dialogue", dialogue);
        refs("dialogueText", dialogueText);
    }

    // What the board calls, through the base.
    void SetLevel(int level) override { EndGamePopup::SetLevel(level); }
    void SetScore(int score) override { EndGamePopup::SetScore(score); }
    void SetGoals(gf::GameObject& group) override { EndGamePopup::SetGoals(group); }
    void SetScoreGoal(int score, bool reached) override { EndGamePopup::SetScoreGoal(score, reached); }

    void SetStars(int stars, int lvl) override;
    void SetGameScene(GameScene& scene) override;
    void SetMoves(int m) override { moves = m; }
    void SetCoins(int coins) override;
    void OpenWarn();
    void GoDouble();
    void GetDouble();
    void ShowCoins(int value, float startValue);
    void OnNextScene();
    void OnFreeSpin();

    int EarnedStars() const { return m_stars; }
    // The popup as its resource "Popups/WinPopup" builds it.
    static gf::Prefab Template();

    static constexpr const char* kPath = "Popups/WinPopup";
    static constexpr const char* kWarnKey = "WinWarn";
    // When the first earned star pops in, and the pause between stars.
    static constexpr float kFirstStarDelay = 0.35f;
    static constexpr float kStarInterval = 0.35f;

protected:
    void Awake() override;
    void Start() override;
    // The double offer appears once an advertisement has loaded, even after the popup opened.
    void Update() override;

private:
    void ShowTutorialSpeech();
    void PopStars();
    void ShowCoinRow();
    bool m_doubleAsked = false;
    int m_stars = 0;
    gf::TweenHandle m_coinsTween;
};

}  // namespace glintfall
