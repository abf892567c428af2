#pragma once

#include <memory>
#include <string>

#include "core/singleton.h"
#include "engine/core/object.h"
#include "services/ad_service.h"

namespace glintfall {

class GameScene;
class WinPopup;
class NoMovesOrTimePopup;

// Keeps four placements of the installed advertising service loaded: the plain interstitial and the
// three that pay when an ad that really opened is closed (double coins of a win, continue a lost
// level, the coin shop's bonus). A placement that is not loaded shows nothing and gives nothing.
class AdsManager : public Singleton<AdsManager> {
public:
    AdsManager() { dontDestroy = true; }

    gf::WeakRef<GameScene> gameScene;
    gf::WeakRef<WinPopup> winPopup;
    bool isTesting = false;
    int bonusMoneyValue = 50;
    std::shared_ptr<IInterstitialAd> interstitial;
    std::shared_ptr<IInterstitialAd> doubleReward;
    std::shared_ptr<IInterstitialAd> shopReward;
    std::shared_ptr<IInterstitialAd> rebornReward;
    bool isCP = true;
    bool isOpen = false;
    bool intLoaded = false;
    bool doubleLoaded = false;
    bool isrebornLoaded = false;
    bool ShopLoaded = false;
    bool isAds = false;
    int doubleCoins = 0;
    gf::WeakRef<NoMovesOrTimePopup> timePopup;

    void InitAds();
    void RequestInterstitial(bool isCP);
    void RequestRewardDouble(bool isCP);
    void RequestRewardShop(bool isCP);
    void RequestReborn(bool isCP);

    void ShowInterstitial();
    void RewardDoubleAds(WinPopup& win, int coins);
    void ShowAdsToContinue(GameScene& scene, NoMovesOrTimePopup& nmp);
    void RewardShopAds();
    // Plain interstitials off for good ("NpAds" = "On", saved at once).
    void DisableAds();

    // SDK notifications, one set per placement.
    void HandleAdLoaded();
    void HandleAdLoadedDouble();
    void HandleAdLoadedShop();
    void HandleAdLoadedReborn();
    void HandleFailesToLoad(const std::string& reason);
    void HandleFailesToLoadDouble(const std::string& reason);
    void HandleFailesToLoadShop(const std::string& reason);
    void HandleFailesToLoadReborn(const std::string& reason);
    void HandleAdOpening();
    void HandleAdOpeningDouble();
    void HandleAdOpeningShop();
    void HandleAdOpeningReborn();
    void HandleRewardedAdClosed();
    void HandleRewardedAdClosedDouble();
    void HandleRewardedAdClosedShop();
    void HandleRewardedAdClosedReborn();

    // Identifiers of this build's placements. The local provider serves none of them.
    static constexpr const char* kApplicationId = "glintfall-app";
    static constexpr const char* kInterstitialUnitId = "glintfall-interstitial";
    static constexpr const char* kDoubleUnitId = "glintfall-double-reward";
    static constexpr const char* kShopUnitId = "glintfall-shop-reward";
    static constexpr const char* kRebornUnitId = "glintfall-reborn";
    static constexpr const char* kTestUnitId = "glintfall-test-interstitial";
    static constexpr const char* kTestDeviceId = "glintfall-test-device";

    static constexpr const char* kNoAdsKey = "NpAds";
    static constexpr const char* kConsentKey = "GDRP_ironhaven";

    // A failed load is requested again after this wait, doubled after each failure in a row up to
    // the longest; a load that succeeds resets it.
    static constexpr float kFirstRetrySeconds = 2.0f;
    static constexpr float kLongestRetrySeconds = 120.0f;

private:
    enum class Slot { Interstitial, Double, Shop, Reborn };
    struct SlotState {
        float retryDelay = kFirstRetrySeconds;
        gf::RoutineHandle retry;
    };

    std::shared_ptr<IInterstitialAd>& AdOf(Slot slot);
    bool& LoadedFlagOf(Slot slot);
    void Request(Slot slot, bool personalised);
    void ScheduleRetry(Slot slot, const std::string& reason);
    // True when the notification comes from the placement now in `slot` (not one it replaced).
    bool IsCurrent(Slot slot, const IInterstitialAd* sender);

    SlotState m_slots[4];
};

}  // namespace glintfall
