#pragma once

#include <vector>

#include "core/popup.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/ui/text.h"

namespace glintfall {

class IapRow;
class UiParticles;

// The coin shop: one row per catalogue pack, the balance, and the free row that plays the shop's
// paying ad.
class BuyCoinsPopup : public Popup {
public:
    gf::WeakRef<gf::GameObject> iapItemsParent;
    gf::Prefab iapRowTemplate;
    gf::WeakRef<gf::Text> numCoinsText;
    gf::WeakRef<UiParticles> coinsParticles;

    void OnCoinsChanged(int numCoins);
    // Plain interstitials off (bound only in builds with developer controls).
    void Ads();
#if GLINTFALL_DEVELOPER_CONTROLS
    // Coins without a purchase: a developer control.
    void OnBuyButtonPressed(int numCoins);
#endif
    void OpenLoadingPopup() {}
    void CloseLoadingPopup() {}
    void OnCloseButtonPressed() { Close(); }

    const std::vector<gf::WeakRef<IapRow>>& Rows() const { return m_rows; }
    // The coin shop that is open, if any.
    static BuyCoinsPopup* Current();
    // The popup as its resource "Popups/BuyCoinsPopup" builds it.
    static gf::Prefab Template();

    static constexpr const char* kPath = "Popups/BuyCoinsPopup";
    // Row height in canvas units; rows stack from the top of iapItemsParent.
    static constexpr float kRowPitch = 112.0f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FillRows();
    std::vector<gf::WeakRef<IapRow>> m_rows;
    gf::ConnectionId m_coins = 0;
    gf::ConnectionId m_store = 0;
};

}  // namespace glintfall
