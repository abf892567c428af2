#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/singleton.h"
#include "engine/core/routine.h"
#include "services/ad_service.h"

namespace glintfall {

// What a paying placement does once its ad is over: `watched` is true when an ad that really opened
// was closed, and the continuation pays the reward then (economy/paid_ads.h). Called once per show,
// never for a show that did not start.
using AdContinuation = std::function<void(bool watched)>;

// Keeps four placements of the installed advertising service loaded: the plain interstitial and the
// three that pay when an ad that really opened is closed (double coins of a win, continue a lost
// level, the coin shop's bonus). A placement that is not loaded shows nothing and gives nothing.
// Callers that wait for a paying ad pass what to do afterwards; the manager knows none of them.
// On a popup that pays, rewards or sells: while one is open or closing, an interstitial that falls due
// waits, and shows once the last of them has gone (the ad would hide the reward's animation).
class InterstitialHold : public gf::Component {
public:
    std::string TypeName() const override { return "InterstitialHold"; }
};

class AdsManager : public Singleton<AdsManager> {
public:
    AdsManager() { dontDestroy = true; }

    bool isTesting = false;
    int bonusMoneyValue = 50;
    std::shared_ptr<IInterstitialAd> interstitial;
    std::shared_ptr<IInterstitialAd> doubleReward;
    std::shared_ptr<IInterstitialAd> shopReward;
    std::shared_ptr<IInterstitialAd> rebornReward;
    bool isCP = true;
    // The paying ad being shown has actually opened.
    bool isOpen = false;
    bool intLoaded = false;
    bool doubleLoaded = false;
    bool isrebornLoaded = false;
    bool ShopLoaded = false;
    // Set while the player buys the ad-removal pack (the coin shop's NoAds row).
    bool isAds = false;

    void InitAds();
    bool Initialized() const { return m_initialized; }
    void RequestInterstitial(bool isCP);
    void RequestRewardDouble(bool isCP);
    void RequestRewardShop(bool isCP);
    void RequestReborn(bool isCP);

    // Shows the plain interstitial when ads are allowed and one is loaded, else asks for one.
    void ShowInterstitial();
    // Each shows its placement and returns true when it is loaded and no other paying ad is on
    // screen; otherwise asks for one, returns false and will never call `onClosed`.
    // The manager pays nothing itself: a caller's `onClosed(true)` pays the reward in the same call.
    bool RewardDoubleAds(AdContinuation onClosed = {});
    bool ShowAdsToContinue(AdContinuation onClosed, const std::string& caller = {});
    bool RewardShopAds(AdContinuation onClosed = {});
    // Plain interstitials off for good ("NpAds" = "On", saved at once).
    void DisableAds();
    static bool AdsDisabled();
    // An ad of any placement is on screen now.
    bool ShowingAd() const { return m_shownPaying.has_value() || m_interstitialShown; }
    // An interstitial fell due while a reward popup held it back.
    bool InterstitialWaiting() const { return m_interstitialWaiting; }
    static bool InterstitialsHeld();
    // For a scene change: the interstitial shows once the new scene has arrived and what its arrival
    // opens (a payout, the daily reward) is put away.
    void ShowInterstitialAfterArrival();
    // How long the screen must stay free of scene changes and reward popups before a waiting one shows.
    static constexpr float kQuietSeconds = 1.0f;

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

    static constexpr const char* kNoAdsKey = "NpAds";
    static constexpr const char* kConsentKey = "GDRP_ironhaven";

    // A failed load is requested again after this wait, doubled after each failure in a row up to
    // the longest; a load that succeeds resets it.
    static constexpr float kFirstRetrySeconds = 2.0f;
    static constexpr float kLongestRetrySeconds = 120.0f;

protected:
    void Awake() override;
    void Update() override;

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
    void Loaded(Slot slot);
    bool ShowPaying(Slot slot, AdContinuation onClosed);
    void OpeningPaying(Slot slot);
    // Ends the show of a paying placement: true when it opened (and so earned its reward).
    bool ClosePaying(Slot slot, AdContinuation& continuation);
    // True when the notification comes from the placement now in `slot` (not one it replaced).
    bool IsCurrent(Slot slot, const IInterstitialAd* sender);

    SlotState m_slots[4];
    std::optional<Slot> m_shownPaying;
    AdContinuation m_onPayingClosed;
    bool m_interstitialShown = false;
    bool m_interstitialWaiting = false;
    float m_quietFor = 0.0f;
    bool m_initialized = false;
};

}  // namespace glintfall
