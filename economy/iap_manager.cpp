/*
 * Connects the pack catalogue to the store service and turns delivered purchases into coins and ad
 * removal. The constructor hands the products to the store, which answers through the callbacks:
 * readiness supplies the controller that Purchase needs, a delivery is granted in ProcessPurchase,
 * and a failure is reported to the player. The result ProcessPurchase returns tells the store
 * whether the purchase is settled or has to come again. Alerts appear only while the coin shop is
 * open, but the grant does not depend on it.
 */
#include "economy/iap_manager.h"

#include "core/base_scene.h"
#include "core/glintfall_manager.h"
#include "economy/buy_coins_popup.h"
#include "economy/coins_system.h"
#include "economy/ui_feedback.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "services/ads_manager.h"
#include "core/ui/alert_popup.h"

namespace glintfall {

namespace {

// An alert over the open coin shop, darkening the shop so the news stands out; nothing when the
// shop is closed.
void AlertInShop(const std::string& titleKey, const std::string& key, std::vector<LabelArgument> arguments) {
    BuyCoinsPopup* shop = BuyCoinsPopup::Current();
    BaseScene* scene = shop ? shop->parentScene.Get() : nullptr;
    if (!scene) return;
    scene->OpenPopup<AlertPopup>(
        "Popups/AlertPopup",
        [titleKey, key, arguments](AlertPopup& alert) {
            alert.gameObject().AddComponent<InterstitialHold>();
            alert.SetTitle(titleKey);
            alert.SetText(key, arguments);
        },
        true);
}

}  // namespace

IapManager::IapManager(std::vector<IapItem> items) : m_items(std::move(items)) {
    gf::Engine* engine = gf::Engine::Instance();
    IStoreService* store = engine ? engine->Service<IStoreService>() : nullptr;
    if (!store) {
        gf::Log::Info("IapManager: no store in this build; the shop cannot sell");
        return;
    }
    std::vector<ProductDefinition> products;
    for (const IapItem& item : m_items)
        products.push_back({item.storeId, item.numCoins, item.coinIcon == CoinIcon::NoAds});
    // Comes last, when m_items is in place, because the purchase callbacks look their products up
    // there.
    store->Initialize(*this, m_lifetime, std::move(products));
}

IapManager::~IapManager() = default;

// The result points into m_items, so it holds only as long as that vector is unchanged. If two
// entries share a store id, the first one wins.
const IapItem* IapManager::Find(const std::string& storeId) const {
    for (const IapItem& item : m_items)
        if (item.storeId == storeId) return &item;
    return nullptr;
}

void IapManager::Purchase(const std::string& storeId) {
    // Until the store has reported that it is ready there is no controller, and a press does
    // nothing.
    if (controller) controller->InitiatePurchase(storeId);
}

void IapManager::OnInitialized(IStoreController& storeController) {
    // Set before the event fires, so that a listener refreshing its prices already finds the
    // controller.
    controller = &storeController;
    onInitialized.Invoke();
}

void IapManager::OnInitializeFailed(InitializationFailureReason reason) {
    gf::Log::Warning("IapManager: the store could not start (" + std::to_string(static_cast<int>(reason)) + ")");
}

PurchaseProcessingResult IapManager::ProcessPurchase(const PurchaseEventArgs& purchase) {
    const IapItem* item = Find(purchase.product.storeId);
    if (!item) {
        gf::Log::Warning("IapManager: " + purchase.product.storeId + " is not in the catalogue; nothing granted");
        return PurchaseProcessingResult::Complete;
    }
    AdsManager* ads = AdsManager::Existing();
    // The ad-removal pack removes ads whoever delivers it: also when it comes again after a restart,
    // when the press on its row is long forgotten.
    if ((ads && ads->isAds) || item->coinIcon == CoinIcon::NoAds) AdsManager::Instance().DisableAds();
    // Cleared once it has been read, so the mark does not carry over to the next coin pack. A
    // delivery that ends as Pending below loses the mark too, but an ad-removal pack is still
    // recognised by its icon when it comes again.
    if (ads) ads->isAds = false;
    if (GlintfallManager* manager = GlintfallManager::instance.Get(); manager && manager->coinsSystem) {
        // BuyCoins also announces the new balance, which is how the open shop's counter follows
        // the purchase.
        manager->coinsSystem->BuyCoins(item->numCoins);
    } else {
        gf::Log::Error("IapManager: no CoinsSystem to add the purchase to");
        // Not consumed: the store delivers it again later.
        return PurchaseProcessingResult::Pending;
    }
    // The news comes only after the coins have been added, so the pending path never claims a
    // success.
    AlertInShop("Purchase", "You purchased {0} coins!", {{FormatCoins(item->numCoins)}});
    return PurchaseProcessingResult::Complete;
}

void IapManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    const IapItem* item = Find(product.storeId);
    // A failed or cancelled ad-removal purchase must not turn the next coin pack into one.
    if (AdsManager* ads = AdsManager::Existing(); ads && item && item->coinIcon == CoinIcon::NoAds) ads->isAds = false;
    gf::Log::Info("IapManager: purchase of " + product.storeId + " failed: " + GetPurchaseFailureReasonString(reason));
    // A product without a title is named by its store id, so the message never has a gap.
    AlertInShop("Error", "There was an error when purchasing {0}: {1}",
                {{product.localizedTitle.empty() ? product.storeId : product.localizedTitle},
                 {GetPurchaseFailureReasonString(reason), true}});
}

// The codes follow the numeric values of PurchaseFailureReason, which the overload below casts to
// int. Reordering that enum would pair reasons with the wrong texts. For example, 4 gives "User
// cancelled.", while -1 or 7 gives "Unknown error."
std::string IapManager::GetPurchaseFailureReasonString(int reason) {
    switch (reason) {
        case 0: return "Purchasing is not available.";
        case 1: return "Existing purchase pending.";
        case 2: return "Product is not available.";
        case 3: return "Invalid signature.";
        case 4: return "User cancelled.";
        case 5: return "Payment was declined.";
        case 6: return "Duplicate transaction.";
        default: return "Unknown error.";
    }
}

std::string IapManager::GetPurchaseFailureReasonString(PurchaseFailureReason reason) {
    return GetPurchaseFailureReasonString(static_cast<int>(reason));
}

}  // namespace glintfall
