#pragma once

#include <vector>

#include "core/game_configuration.h"
#include "engine/core/prefab.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace glintfall {

class BuyCoinsPopup;

// One pack of the coin shop: its picture, coins, badges and price, and the button that buys it.
class IapRow : public gf::Component {
public:
    // One row of the coin shop; the popup makes a copy per catalogue item.
    static gf::Prefab Template();
    gf::WeakRef<gf::GameObject> mostPopular;
    gf::WeakRef<gf::GameObject> bestValue;
    gf::WeakRef<gf::GameObject> discount;
    gf::WeakRef<gf::Text> discountText;
    gf::WeakRef<gf::Text> numCoinsText;
    gf::WeakRef<gf::Text> priceText;
    gf::WeakRef<gf::Image> coinsImage;
    std::vector<gf::Sprite> coinIcons;  // indexed by CoinIcon

    gf::WeakRef<BuyCoinsPopup> buyCoinsPopup;
    IapItem cachedItem;

    void Fill(const IapItem& item);
    // Shows the store's price (or "FREE" for the ad row) once the store knows the product.
    void ShowPrice();
    void OnPurchaseButtonPressed();
    void WatchAndGet();
};

}  // namespace glintfall
