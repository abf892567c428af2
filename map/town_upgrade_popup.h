#pragma once

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace glintfall {

// Buys the next story stage for coins, or shows the way to the town once it is bought.
class TownUpgradepopup : public Popup {
public:
    // The popup as its resource "Popups/TownUpgradePopup" builds it.
    static gf::Prefab Template();
    gf::WeakRef<gf::Text> upgradePriceText;
    gf::WeakRef<gf::GameObject> button;
    gf::WeakRef<gf::GameObject> upgradeTown;
    gf::WeakRef<gf::GameObject> toTown;
    gf::WeakRef<gf::GameObject> dialogue;
    gf::WeakRef<gf::Image> buildingImage;  // the stage the upgrade buys
    int buttonNumber = 0;
    int upgradePrice = 0;
    int nextOrderNumber = 0;

    void SetTownUpgradeData(int number, int price, int nextOrder);
    void OnTownUpgrade();
    void OnShowBuyCoins();
    void OnToTownButtonPressed();
    void OnCloseButtonPressed() { Close(); }

    static constexpr const char* kTownScene = "ForgeScene";
    static constexpr const char* kDialogueKey = "TutorialDialoge6";

private:
    // The story of the stage just bought, over this popup.
    void TellStory(int stage);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace glintfall
