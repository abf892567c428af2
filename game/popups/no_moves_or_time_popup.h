#pragma once

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/scenes/level_popup_interfaces.h"

namespace glintfall {

class AnimatedButton;

class GameScene;
class UiParticles;

// Opened when a level's moves or time run out with goals still open: buy more for coins, watch an
// advertisement for them (only offered while one is loaded), or give up and see the lose popup.
class NoMovesOrTimePopup : public Popup, public INoMovesOrTimePopup {
public:
    gf::WeakRef<gf::Text> numCoinsText;
    gf::WeakRef<gf::GameObject> movesGroup;
    gf::WeakRef<gf::GameObject> timeGroup;
    gf::WeakRef<gf::Text> title1Text;
    gf::WeakRef<gf::Text> title2Text;
    gf::WeakRef<gf::Text> title3Text;
    gf::WeakRef<gf::Text> numExtraMovesText;
    gf::WeakRef<gf::Text> costText;
    gf::WeakRef<AnimatedButton> buyButton;
    gf::WeakRef<UiParticles> coinParticles;
    gf::WeakRef<gf::GameObject> doubleButton;
    int moves = 0;
    gf::WeakRef<GameScene> gameScene;
    int level = 0;

    void ListReferences(References& refs) const override {
        refs("numCoinsText", numCoinsText);
        refs("movesGroup", movesGroup);
        refs("timeGroup", timeGroup);
        refs("title1Text", title1Text);
        refs("title2Text", title2Text);
        refs("title3Text", title3Text);
        refs("numExtraMovesText", numExtraMovesText);
        refs("costText", costText);
        refs("coinParticles", coinParticles);
        refs("doubleButton", doubleButton);
    }

    void SetGameScene(GameScene& scene, int _moves, int lvl) override;
    // Buys the extra moves or time with coins, or goes to the coin shop when they are short.
    void OnPlayButtonPressed();
    void OnAdsButtonPressed();
    void OnExitButtonPressed();
    void OpenWarn();
    void OpenCoinsPopup();

    // The price of the offer for the level being played.
    int Cost() const;
    // Too few coins and no coin shop to buy more in: the offer shows as out of reach.
    void RefreshBuyButton();

protected:
    // The balance can change while the offer is open (a purchase, a reward).
    void Update() override { RefreshBuyButton(); }

public:
    // The popup as its resource "Popups/NoMovesOrTimePopup" builds it.
    static gf::Prefab Template();

    static constexpr const char* kPath = "Popups/NoMovesOrTimePopup";
    static constexpr const char* kWarnKey = "RWarn";

protected:
    void Start() override;
};

}  // namespace glintfall
