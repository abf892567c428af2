#pragma once

#include <string>

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace glintfall {

class BaseScene;

// A shop button of the market: which booster it sells and how many the player owns.
class MarketBoosterButton : public gf::Component {
public:
    bool timeBooster = false;
    int boosterType = 0;       // board booster 0..3
    int timeBoosterType = 0;   // 0, 1, 2: one, five, ten minutes
    gf::WeakRef<gf::Text> amountText;
    gf::WeakRef<gf::Text> priceText;
    int amount = 0;
    int price = 0;  // coins for one purchase

    void UpdateAmount(int value);
    void ShowPrice(int coins);
    std::string TypeName() const override { return "MarketBoosterButton"; }
};

// The trader's shop window: the four board boosters and the three time boosters with the number
// owned; each purchase goes through the booster purchase popup, and the counts follow it.
class MarketPopup : public Popup {
public:
    gf::WeakRef<MarketBoosterButton> buyBooster1Button, buyBooster2Button, buyBooster3Button, buyBooster4Button;
    gf::WeakRef<MarketBoosterButton> buyTimeBooster1Button, buyTimeBooster5Button, buyTimeBooster10Button;
    gf::WeakRef<BaseScene> scene;

    void UpdateButtons();
    void OnBoosterButtonPressed(int boosterType);
    void OnCloseButtonPressed() { Close(); }

    std::string TypeName() const override { return "MarketPopup"; }
    // The popup as its resource "Popups/MarketPopup" builds it.
    static gf::Prefab Template();
    static constexpr const char* kPath = "Popups/MarketPopup";
    static constexpr const char* kOfferPath = "Popups/BuyBoostersPopup";

protected:
    void Start() override;
    void Update() override;

private:
    bool m_wasTop = true;
};

}  // namespace glintfall
