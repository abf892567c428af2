/*
 * Forwards a button press to the ads manager's RewardShopAds.
 */
#include "services/watch_add_gold.h"

#include "services/ads_manager.h"

namespace glintfall {

void WatchAddGold::WatchAndGet() { AdsManager::Instance().RewardShopAds(); }

}  // namespace glintfall
