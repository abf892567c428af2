#pragma once

namespace glintfall {

// The purchase manager. No store service is connected yet, so it offers no products and completes
// no purchase: nothing is ever reported as bought.
class IapManager {
public:
    bool IsInitialized() const { return false; }
    bool CanPurchase() const { return false; }
};

}  // namespace glintfall
