#include "economy/coins_system.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/prefs.h"
#include "engine/util/log.h"

namespace glintfall {

namespace {
// A negative amount would turn a spend into a gift (and a reward into a charge).
int64_t NonNegative(int amount, const char* operation) {
    if (amount >= 0) return amount;
    gf::Log::Warning(std::string("CoinsSystem.") + operation + ": negative amount " + std::to_string(amount) +
                     " ignored");
    return 0;
}
}  // namespace

// A stored balance below zero (a damaged or edited store) is read as none.
int CoinsSystem::Coins() { return std::max(0, Prefs().GetInt(kCoinsKey, 0)); }

void CoinsSystem::BuyCoins(int amount) {
    const int64_t sum = static_cast<int64_t>(Coins()) + NonNegative(amount, "BuyCoins");
    Store(static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max())));
    // Coins granted (a reward, a purchase) reach the disk fully with this frame's commit.
    Prefs().RequestFullSync();
}

void CoinsSystem::SpendCoins(int amount) {
    const int64_t rest = static_cast<int64_t>(Coins()) - NonNegative(amount, "SpendCoins");
    Store(static_cast<int>(std::max<int64_t>(rest, 0)));
}

void CoinsSystem::Store(int balance) {
    Prefs().SetInt(kCoinsKey, balance);
    onCoinsUpdated.Invoke(balance);
}

gf::ConnectionId CoinsSystem::Subscribe(Listener callback) { return onCoinsUpdated.AddListener(std::move(callback)); }

gf::ConnectionId CoinsSystem::Subscribe(const gf::Object* owner, Listener callback) {
    return onCoinsUpdated.AddListener(owner, std::move(callback));
}

void CoinsSystem::Unsubscribe(gf::ConnectionId id) { onCoinsUpdated.RemoveListener(id); }

}  // namespace glintfall
