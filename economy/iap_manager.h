#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/game_configuration.h"
#include "economy/store_service.h"
#include "engine/core/event.h"

namespace glintfall {

// Registers the catalogue with the installed store at start and turns completed purchases into
// coins (and the ad-removal pack into "no interstitials"). Failures show in the coin shop if it is
// open. Plain object held by the game manager.
class IapManager : public IStoreListener {
public:
    explicit IapManager(std::vector<IapItem> items);
    ~IapManager() override;
    IapManager(const IapManager&) = delete;
    IapManager& operator=(const IapManager&) = delete;

    // Set once the store reports it is ready; absent before (and for good if it failed).
    IStoreController* controller = nullptr;

    bool IsInitialized() const { return controller != nullptr; }
    bool CanPurchase() const { return controller != nullptr; }
    // Starts buying `storeId`; does nothing before the store is ready.
    void Purchase(const std::string& storeId);
    const std::vector<IapItem>& Items() const { return m_items; }

    void OnInitialized(IStoreController& storeController) override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;

    static std::string GetPurchaseFailureReasonString(PurchaseFailureReason reason);
    static std::string GetPurchaseFailureReasonString(int reason);

    // Told when the store becomes ready (the open shop shows its prices).
    gf::Event<> onInitialized;

private:
    const IapItem* Find(const std::string& storeId) const;

    std::vector<IapItem> m_items;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

}  // namespace glintfall
