#pragma once

#include "core/booster_offer.h"
#include "engine/core/prefab.h"
#include "core/popup.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "core/rules/board_enums.h"
#include "game/popups/time_boosters.h"
#include "game/scenes/booster_button_slot.h"
#include "game/scenes/level_popup_interfaces.h"

namespace glintfall {

class UiParticles;

// Sells one booster for coins: a board booster from its in-level button, or a time booster from the
// market. Too few coins send the player to the coin shop, and the offer comes back when it closes.
class BuyBoostersPopup : public Popup, public IBuyBoostersPopup, public IBoosterOffer {
public:
    TimeBoostersCostsAmounts timeBoostersCostsAmounts;
    gf::Sprite horizontalBombSprite;
    gf::Sprite verticalBombSprite;
    gf::Sprite dynamiteSprite;
    gf::Sprite colorBombSprite;
    gf::Sprite timeBooster1Sprite;
    gf::Sprite timeBooster5Sprite;
    gf::Sprite timeBooster10Sprite;
    gf::WeakRef<gf::Text> boosterNameText;
    gf::WeakRef<gf::Text> boosterDescriptionText;
    gf::WeakRef<gf::Image> boosterImage;
    gf::WeakRef<gf::Text> boosterAmountText;
    gf::WeakRef<gf::Text> boosterCostText;
    gf::WeakRef<gf::Text> numCoinsText;
    gf::WeakRef<UiParticles> coinParticles;
    TimeBoosterType currentTimeBoosterType = TimeBoosterType::Time1;
    IBoosterButton* buyButton = nullptr;
    bool buyTimeBooster = false;

    void ListReferences(References& refs) const override {
        refs("boosterNameText", boosterNameText);
        refs("boosterDescriptionText", boosterDescriptionText);
        refs("boosterImage", boosterImage);
        refs("boosterAmountText", boosterAmountText);
        refs("boosterCostText", boosterCostText);
        refs("numCoinsText", numCoinsText);
        refs("coinParticles", coinParticles);
    }

    void SetBooster(IBoosterButton* button) override;
    void SetTimeBooster(IBoosterButton* button, TimeBoosterType timeBoosterType);
    // The same offers with no button to update: the caller refreshes its own counts.
    void OfferBoardBooster(int boosterType) override;
    void OfferTimeBooster(int timeBoosterType) override;
    void OnBuyButtonPressed();
    void OnCloseButtonPressed() { Close(); }

    // The price of one board booster: the configured cost of a purchase over the boosters it gives.
    static int BoosterPrice(BoosterType type);
    // The popup as its resource "Popups/BuyBoostersPopup" builds it.
    static gf::Prefab Template();

    static constexpr const char* kPath = "Popups/BuyBoostersPopup";

protected:
    void Start() override;
    void OnDisable() override;

private:
    void ShowBoardBooster(BoosterType type);
    IBoosterButton* LiveButton() const;
    BoosterType m_boosterType = BoosterType::HorizontalBomb;
    gf::WeakRef<gf::GameObject> m_buttonObject;  // whether buyButton still lives
};

}  // namespace glintfall
