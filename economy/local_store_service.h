#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/store_service.h"
#include "services/services_configuration.h"

namespace glintfall {

// The store of this build. It takes no money: a purchase asks the player to confirm in a dialog of
// the game's own ("Popups/StoreConfirmPopup") that says so, then goes through the purchase journal
// like a real store's: recorded pending and saved, delivered, consumed in the delivery's commit. A
// purchase left pending by a kill is delivered again, once, after the next initialisation.
class LocalStoreService : public IStoreService, public IStoreController {
public:
    explicit LocalStoreService(std::vector<StoreListing> listings) : m_listings(std::move(listings)) {}

    void Initialize(IStoreListener& listener, std::weak_ptr<void> lifetime,
                    std::vector<ProductDefinition> products) override;

    const StoreProduct* WithId(const std::string& storeId) const override;
    void InitiatePurchase(const std::string& storeId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;

    void OnBeginFrame() override;

    // The dialog's answer for the purchase it shows.
    void Answer(bool buy);
    bool DialogOpen() const { return m_asking.has_value(); }
    // The dialog's text for a product, in the current language.
    std::string ConfirmationText(const std::string& storeId) const;

    static constexpr const char* kConfirmPopupPath = "Popups/StoreConfirmPopup";

private:
    void Later(std::function<void()> task) { m_tasks.push_back(std::move(task)); }
    IStoreListener* Listener() const { return m_lifetime.expired() ? nullptr : m_listener; }
    void Fail(const std::string& storeId, PurchaseFailureReason reason);
    void Deliver(const std::string& transactionId, const std::string& storeId);
    void Refresh(StoreProduct& product) const;

    std::vector<StoreListing> m_listings;
    IStoreListener* m_listener = nullptr;
    std::weak_ptr<void> m_lifetime;
    std::vector<ProductDefinition> m_definitions;
    mutable std::map<std::string, StoreProduct> m_products;
    bool m_initialized = false;
    std::optional<std::string> m_asking;  // the product the dialog shows
    std::vector<std::function<void()>> m_tasks;
};

}  // namespace glintfall
