/*
 * Counts taps on two developer controls and, at the third in time, unlocks the orders or grants
 * coins.
 */
#include "map/unlock_all_levels.h"

#if GLINTFALL_DEVELOPER_CONTROLS

#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "economy/coins_system.h"
#include "map/map_keys.h"
#include "map/order_manager.h"

namespace glintfall {

// Each tap starts its own reset, and later taps do not cancel it. Taps at 0, 2 and 4 s reach
// three; with taps at 0, 3 and 6 s, the reset at 5 s clears the count first.
gf::Routine UnlockAllLevels::ResetLater(int* counter) {
    co_await gf::WaitSeconds(kResetSeconds);
    *counter = 0;
}

void UnlockAllLevels::OnUnlock() {
    StartRoutine(ResetLater(&counterLvls));
    if (++counterLvls < kTapsNeeded) return;
    counterLvls = 0;
    for (int i = 1; i <= kOrders; ++i) Prefs().SetInt(map_keys::With(map_keys::kOrderButton, i), i);
    // Makes the buttons already on the map take up the new keys.
    if (OrderManager* manager = OrderManager::Existing()) manager->CheckAllButtons();
}

void UnlockAllLevels::OnGold() {
    StartRoutine(ResetLater(&counterGold));
    if (++counterGold < kTapsNeeded) return;
    counterGold = 0;
    GlintfallManager* manager = GlintfallManager::instance.Get();
    if (manager && manager->coinsSystem)
        manager->coinsSystem->BuyCoins(kCoins);
    else
        Prefs().SetInt(CoinsSystem::kCoinsKey, Prefs().GetInt(CoinsSystem::kCoinsKey, 0) + kCoins);
}

}  // namespace glintfall

#endif  // GLINTFALL_DEVELOPER_CONTROLS
