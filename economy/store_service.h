#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace glintfall {

enum class PurchaseFailureReason : int {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseProcessingResult { Complete, Pending };

// A consumable product as the store describes it.
struct StoreProduct {
    std::string storeId;
    std::string localizedPriceString;
    std::string localizedTitle;
    bool availableToPurchase = false;
};

// What the game registers: the identifier and, for stores that show their own dialog, what it gives.
struct ProductDefinition {
    std::string storeId;
    int numCoins = 0;
    bool removesAds = false;
};

struct PurchaseEventArgs {
    StoreProduct product;
    std::string transactionId;
};

// The store once initialised.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual const StoreProduct* WithId(const std::string& storeId) const = 0;
    virtual void InitiatePurchase(const std::string& storeId) = 0;
    // For a purchase whose processing answered Pending: the game has now delivered it.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};

// The game's side of the store. Every call comes on the main thread, at the start of a frame.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // Deliver the purchase. Complete: the store consumes it in the same commit as what the game
    // wrote while processing it. A purchase never consumed is delivered again at the next start.
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

// An in-app purchase service for consumable products. An adapter for a platform store implements
// this; the provider shipped here is LocalStoreService. `lifetime` expires with the listener, after
// which the store calls it no more.
class IStoreService : public gf::EngineService {
public:
    virtual void Initialize(IStoreListener& listener, std::weak_ptr<void> lifetime,
                            std::vector<ProductDefinition> products) = 0;
};

}  // namespace glintfall
