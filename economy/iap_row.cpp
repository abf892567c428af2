#include "economy/iap_row.h"

#include "core/glintfall_manager.h"
#include "economy/iap_manager.h"
#include "economy/ui_feedback.h"
#include "engine/core/game_object.h"
#include "services/ads_manager.h"
#include "services/localization_manager.h"

namespace glintfall {

namespace {
std::string Translate(const char* key) { return LocalizationManager::Instance().GetTranslation(key); }

IapManager* Iap() {
    GlintfallManager* manager = GlintfallManager::instance.Get();
    return manager ? manager->iapManager.get() : nullptr;
}
}  // namespace

void IapRow::Fill(const IapItem& item) {
    cachedItem = item;
    if (gf::Text* text = numCoinsText.Get())
        text->SetText(item.coinIcon == CoinIcon::NoAds ? Translate("NO ADS") : FormatCoins(item.numCoins));
    if (gf::GameObject* badge = discount.Get()) badge->SetActive(item.discount >= 1);
    if (gf::Text* text = discountText.Get(); text && item.discount >= 1)
        text->SetText(std::to_string(item.discount) + "%");
    if (item.mostPopular) {
        if (gf::GameObject* badge = mostPopular.Get()) badge->SetActive(true);
        if (gf::GameObject* badge = bestValue.Get()) badge->SetActive(false);
    } else {
        if (gf::GameObject* badge = mostPopular.Get()) badge->SetActive(false);
        if (gf::GameObject* badge = bestValue.Get()) badge->SetActive(item.bestValue);
    }
    const size_t icon = static_cast<size_t>(item.coinIcon);
    if (gf::Image* image = coinsImage.Get(); image && icon < coinIcons.size()) image->SetSprite(coinIcons[icon]);
    ShowPrice();
}

void IapRow::ShowPrice() {
    IapManager* iap = Iap();
    const StoreProduct* product = iap && iap->controller ? iap->controller->WithId(cachedItem.storeId) : nullptr;
    // Unknown to the store (or no store): the template's price stays.
    if (!product) return;
    if (gf::Text* text = priceText.Get())
        text->SetText(cachedItem.coinIcon == CoinIcon::Ads ? Translate("FREE") : product->localizedPriceString);
}

void IapRow::OnPurchaseButtonPressed() {
    PlayEffect("Button");
    IapManager* iap = Iap();
    switch (cachedItem.coinIcon) {
        case CoinIcon::NoAds:
            if (iap && iap->controller) {
                AdsManager::Instance().isAds = true;
                iap->Purchase(cachedItem.storeId);
            }
            break;
        case CoinIcon::Ads: WatchAndGet(); break;
        default:
            if (iap) iap->Purchase(cachedItem.storeId);
            break;
    }
}

void IapRow::WatchAndGet() { AdsManager::Instance().RewardShopAds(); }

}  // namespace glintfall
