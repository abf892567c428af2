/*
 * Stands in for the purchase service so that a test can play the store's side by hand. The game
 * calls Initialize, which stores its listener and product list; the test then calls Ready to build
 * the catalogue and hand this same object over as the controller. Purchases the game starts or
 * confirms are merely recorded, and their outcome reaches the listener when the test calls
 * Complete or Fail.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/store_service.h"

namespace glintfall::testing {

// The scripted purchase service: the test decides when it is ready and how each purchase ends.
class ScriptedStoreService : public IStoreService, public IStoreController {
public:
    // The listener is held as a plain pointer, and the weak lifetime tells whether its owner still
    // exists without keeping it alive.
    void Initialize(IStoreListener& l, std::weak_ptr<void> lifetime, std::vector<ProductDefinition> p) override {
        listener = &l;
        m_lifetime = std::move(lifetime);
        registered = std::move(p);
    }
    const StoreProduct* WithId(const std::string& storeId) const override {
        auto it = products.find(storeId);
        return it == products.end() ? nullptr : &it->second;
    }
    void InitiatePurchase(const std::string& storeId) override { started.push_back(storeId); }
    void ConfirmPendingPurchase(const std::string& transactionId) override { confirmed.push_back(transactionId); }

    void Ready() {
        // The price text is made from the coin count, so a product of 25 coins costs "$25".
        for (const ProductDefinition& d : registered)
            products[d.storeId] = {d.storeId, "$" + std::to_string(d.numCoins), d.storeId + " title", true};
        if (Alive()) listener->OnInitialized(*this);
    }
    // Needs Initialize first, as the listener is called directly. An id outside the catalogue
    // still gets through, as a product with no price and a false last flag, so a purchase can also
    // end before Ready.
    PurchaseProcessingResult Complete(const std::string& storeId, const std::string& transaction = "t") {
        StoreProduct product = products.count(storeId) ? products[storeId] : StoreProduct{storeId, "", storeId, false};
        return listener->ProcessPurchase({product, transaction});
    }
    void Fail(const std::string& storeId, PurchaseFailureReason reason) {
        StoreProduct product = products.count(storeId) ? products[storeId] : StoreProduct{storeId, "", storeId, false};
        listener->OnPurchaseFailed(product, reason);
    }
    // False before Initialize and again once the last owner of the lifetime has let go.
    bool Alive() const { return listener && !m_lifetime.expired(); }

    IStoreListener* listener = nullptr;
    std::vector<ProductDefinition> registered;
    std::map<std::string, StoreProduct> products;
    std::vector<std::string> started;
    std::vector<std::string> confirmed;

private:
    std::weak_ptr<void> m_lifetime;
};

}  // namespace glintfall::testing
