/*
 * Credits coins for a watched ad by wrapping the caller's continuation in one that pays first and
 * then calls it, and hands that wrapper to AdsManager. The manager is looked up when the ad
 * reports back, not when it is requested.
 */
#include "economy/paid_ads.h"

#include <string>
#include <utility>

#include "core/glintfall_manager.h"
#include "economy/coins_system.h"
#include "engine/util/log.h"

namespace glintfall {

AdContinuation PayWhenWatched(int coins, const char* what, AdContinuation then) {
    return [coins, what, then = std::move(then)](bool watched) {
        if (watched) {
            if (GlintfallManager* manager = GlintfallManager::instance.Get(); manager && manager->coinsSystem) {
                manager->coinsSystem->BuyCoins(coins);
            } else {
                gf::Log::Error(std::string("AdsManager: no CoinsSystem for ") + what);
            }
        }
        if (then) then(watched);
    };
}

bool ShowDoubleRewardAd(int coins, AdContinuation then) {
    return AdsManager::Instance().RewardDoubleAds(PayWhenWatched(coins, "the doubled reward", std::move(then)));
}

bool ShowShopBonusAd(AdContinuation then) {
    AdsManager& ads = AdsManager::Instance();
    // The bonus is read here and captured by value, so a later change to it does not alter this
    // ad's payout.
    return ads.RewardShopAds(PayWhenWatched(ads.bonusMoneyValue, "the shop bonus", std::move(then)));
}

}  // namespace glintfall
