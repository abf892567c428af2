#pragma once

#include "services/ads_manager.h"

namespace glintfall {

// The paying placements with their payouts. The coins go to the balance inside the call that tells
// the caller the ad was watched, so the reward and its "watched" are one step; an ad that did not
// open pays nothing. Each returns what the AdsManager call returns (false: nothing shows, `then`
// is never called).
bool ShowDoubleRewardAd(int coins, AdContinuation then = {});
bool ShowShopBonusAd(AdContinuation then = {});

// The continuation that pays `coins` when the ad was watched and then goes on to `then`.
AdContinuation PayWhenWatched(int coins, const char* what, AdContinuation then = {});

}  // namespace glintfall
