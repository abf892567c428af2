/*
 * Builds one row of the coin shop as a prefab and keeps its widgets in step with a catalogue item.
 * The builder creates the children and leaves weak references to them in the row component; Fill
 * then writes an item into those widgets and remembers it. The price and the buy button both work
 * from the remembered item, so Fill has to run before either is of use. Prices and purchases go
 * through the game manager's IapManager, while the ad row's button leads to a bonus ad instead.
 */
#include "economy/iap_row.h"

#include "core/glintfall_manager.h"
#include "economy/iap_manager.h"
#include "economy/paid_ads.h"
#include "economy/ui_feedback.h"
#include "engine/core/game_object.h"
#include "services/ads_manager.h"
#include "core/localization_manager.h"
#include "core/animated_button.h"
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "engine/ui/rect_transform.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

constexpr struct {
    gf::Vec2 row{580, 104};
    gf::Vec2 badgeSize{150, 46};
    kit::Box badgeLabel{{0, 2}, {132, 34}};
    int badgeFont = 20;
    kit::Box coinsImage{{-226, 0}, {92, 92}};
    kit::Box numCoins{{-62, 10}, {210, 56}};
    int numCoinsFont = 36;
    gf::Vec2 ribbonAt{-40, -30};  // "most popular" and "best value" share the spot
    gf::Vec2 discountAt{76, 14};
    gf::Vec2 discountSize{84, 84};
    kit::Box discountText{{0, 0}, {62, 40}};
    int discountFont = 24;
    kit::Box buyButton{{192, 0}, {180, 84}};
    kit::Box price{{0, 4}, {156, 56}};
} kLayout;

// A badge ribbon with its caption.
gf::GameObject& Badge(gf::GameObject& parent, const char* name, const char* picture, gf::Vec2 position,
                      const char* key) {
    const auto& L = kLayout;
    gf::Image& badge = ui::AddImage(parent, name, picture, position, L.badgeSize);
    badge.raycastTarget = false;
    // A null key leaves the badge without a caption; the discount badge uses this because its text
    // is a number that changes with the item.
    if (key)
        ui::AddLabel(badge.gameObject(), "Label", key, L.badgeLabel.at, L.badgeLabel.size,
                     {L.badgeFont, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    return badge.gameObject();
}

void BuildIapRow(gf::GameObject& root) {
    const auto& L = kLayout;
    ui::Place(root, {0, 0}, L.row, {0.5f, 1.0f});
    gf::Image& back = kit::AddPanel(root, "Background", {0, 0}, L.row);
    ui::Stretch(back.gameObject());
    IapRow& row = root.AddComponent<IapRow>();
    // Fill turns a CoinIcon into an index into this list, so the order here must follow the enum's
    // values.
    for (const char* picture : {"Shop/NoAds", "Shop/Ads", "Shop/VerySmall", "Shop/Small", "Shop/MediumSmall",
                                "Shop/MediumLarge", "Shop/Large", "Shop/VeryLarge"})
        row.coinIcons.emplace_back(picture);
    gf::Image& picture = ui::AddImage(root, "CoinsImage", "Shop/VerySmall", L.coinsImage.at, L.coinsImage.size);
    picture.raycastTarget = false;
    row.coinsImage = &picture;
    row.numCoinsText = &ui::AddText(root, "NumCoins", "0", L.numCoins.at, L.numCoins.size,
                                    {L.numCoinsFont, ui::kParchmentInk, gf::TextAnchor::MiddleLeft, true});
    gf::GameObject& popular = Badge(root, "MostPopular", "UI/BadgeMostPopular", L.ribbonAt, "MostPopularK");
    gf::GameObject& best = Badge(root, "BestValue", "UI/BadgeBestValue", L.ribbonAt, "BestValueK");
    gf::GameObject& discount = Badge(root, "Discount", "UI/BadgeDiscount", L.discountAt, nullptr);
    // Badge gives its ribbons 150 by 46; the discount badge is square, so its size is replaced
    // with 84 by 84.
    discount.GetComponent<gf::RectTransform>()->sizeDelta = L.discountSize;
    row.discountText = &ui::AddText(discount, "Text", "0%", L.discountText.at, L.discountText.size,
                                    {L.discountFont, ui::kSoot, gf::TextAnchor::MiddleCenter, true});
    row.mostPopular = &popular;
    row.bestValue = &best;
    row.discount = &discount;

    // The lambda refers to the component itself, not to a local of this function, so it still
    // works after the builder has returned, for as long as the component exists.
    AnimatedButton& buy = kit::AddActionButton(root, "BuyButton", "UI/ButtonGreen", L.buyButton.at, L.buyButton.size,
                                               {}, &row, [&row] { row.OnPurchaseButtonPressed(); });
    row.priceText = &ui::AddText(buy.gameObject(), "Price", "—", L.price.at, L.price.size, kit::kButtonLabel);
    // One line: a long word ("БЕСПЛАТНО") gets smaller rather than broken.
    row.priceText->wrapping = false;
}

}  // namespace

gf::Prefab IapRow::Template() { return gf::Prefab{"IapRow", BuildIapRow}; }

namespace {
std::string Translate(const char* key) { return LocalizationManager::Instance().GetTranslation(key); }

// Null when there is no game manager or it holds no IapManager, so callers test the result. The
// manager keeps ownership.
IapManager* Iap() {
    GlintfallManager* manager = GlintfallManager::instance.Get();
    return manager ? manager->iapManager.get() : nullptr;
}
}  // namespace

// The item is stored first because ShowPrice, called at the end, reads cachedItem. Widgets are
// held weakly, and one that no longer exists is skipped.
void IapRow::Fill(const IapItem& item) {
    cachedItem = item;
    if (gf::Text* text = numCoinsText.Get())
        text->SetText(item.coinIcon == CoinIcon::NoAds ? Translate("NO ADS") : FormatCoins(item.numCoins));
    // A discount below 1 hides the badge and leaves its text untouched; 25 shows the badge with
    // "25%".
    if (gf::GameObject* badge = discount.Get()) badge->SetActive(item.discount >= 1);
    if (gf::Text* text = discountText.Get(); text && item.discount >= 1)
        text->SetText(std::to_string(item.discount) + "%");
    // The ribbons share one spot, so at most one may show: an item marked both ways shows only
    // "most popular". Both branches set both ribbons, so refilling a row leaves no old one behind.
    if (item.mostPopular) {
        if (gf::GameObject* badge = mostPopular.Get()) badge->SetActive(true);
        if (gf::GameObject* badge = bestValue.Get()) badge->SetActive(false);
    } else {
        if (gf::GameObject* badge = mostPopular.Get()) badge->SetActive(false);
        if (gf::GameObject* badge = bestValue.Get()) badge->SetActive(item.bestValue);
    }
    const size_t icon = static_cast<size_t>(item.coinIcon);
    // Eight pictures give indexes 0 to 7; a value beyond them keeps the current picture.
    if (gf::Image* image = coinsImage.Get(); image && icon < coinIcons.size()) image->SetSprite(coinIcons[icon]);
    ShowPrice();
}

void IapRow::ShowPrice() {
    IapManager* iap = Iap();
    // The controller is null until the store is ready. A row filled before that gets its price
    // only when ShowPrice is called again.
    const StoreProduct* product = iap && iap->controller ? iap->controller->WithId(cachedItem.storeId) : nullptr;
    // Unknown to the store (or no store): the template's price stays.
    if (!product) return;
    // The ad row passes through the same lookup, so "FREE" also appears only if the store knows
    // its storeId.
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

void IapRow::WatchAndGet() { ShowShopBonusAd(); }

}  // namespace glintfall
