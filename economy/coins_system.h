#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace glintfall {

// The coin balance, kept under "num_coins". Every change goes through here and is announced to the
// subscribed displays. Callers compare prices with the balance before spending.
class CoinsSystem : public gf::Component {
public:
    using Listener = std::function<void(int)>;

    gf::Event<int> onCoinsUpdated;

    // Adds coins (rewards and purchases alike). The balance saturates instead of wrapping.
    void BuyCoins(int amount);
    // Takes coins; the balance never goes below 0. Never fails: the caller checks the price first.
    void SpendCoins(int amount);

    // Subscribing does not call the listener. With an owner, the listener is dropped once the owner
    // is destroyed, so a display that forgets to unsubscribe is never called dead.
    gf::ConnectionId Subscribe(Listener callback);
    gf::ConnectionId Subscribe(const gf::Object* owner, Listener callback);
    void Unsubscribe(gf::ConnectionId id);

    // The stored balance.
    static int Coins();

    static constexpr const char* kCoinsKey = "num_coins";

private:
    void Store(int balance);
};

}  // namespace glintfall
