#include "services/ads_manager.h"

#include <algorithm>

#include "core/glintfall_manager.h"
#include "core/prefs.h"
#include "economy/coins_system.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "game/popups/no_moves_or_time_popup.h"
#include "game/popups/win_popup.h"
#include "game/scenes/game_scene.h"

namespace glintfall {

namespace {

IAdService* Ads() {
    gf::Engine* engine = gf::Engine::Instance();
    return engine ? engine->Service<IAdService>() : nullptr;
}

const char* UnitIdOf(int slot) {
    static const char* const ids[] = {AdsManager::kInterstitialUnitId, AdsManager::kDoubleUnitId,
                                      AdsManager::kShopUnitId, AdsManager::kRebornUnitId};
    return ids[slot];
}

const char* NameOf(int slot) {
    static const char* const names[] = {"interstitial", "double", "shop", "reborn"};
    return names[slot];
}

}  // namespace

void AdsManager::InitAds() {
    IAdService* service = Ads();
    if (!service) {
        gf::Log::Warning("AdsManager.InitAds: no advertising service is installed");
        return;
    }
    service->Initialize(kApplicationId);
    gf::Preferences& prefs = Prefs();
    isCP = !prefs.HasKey(kConsentKey) || prefs.GetString(kConsentKey) == "exist";
    RequestInterstitial(isCP);
    RequestRewardDouble(isCP);
    RequestRewardShop(isCP);
    RequestReborn(isCP);
}

void AdsManager::RequestInterstitial(bool personalised) { Request(Slot::Interstitial, personalised); }
void AdsManager::RequestRewardDouble(bool personalised) { Request(Slot::Double, personalised); }
void AdsManager::RequestRewardShop(bool personalised) { Request(Slot::Shop, personalised); }
void AdsManager::RequestReborn(bool personalised) { Request(Slot::Reborn, personalised); }

std::shared_ptr<IInterstitialAd>& AdsManager::AdOf(Slot slot) {
    switch (slot) {
        case Slot::Interstitial: return interstitial;
        case Slot::Double: return doubleReward;
        case Slot::Shop: return shopReward;
        case Slot::Reborn: break;
    }
    return rebornReward;
}

bool& AdsManager::LoadedFlagOf(Slot slot) {
    switch (slot) {
        case Slot::Interstitial: return intLoaded;
        case Slot::Double: return doubleLoaded;
        case Slot::Shop: return ShopLoaded;
        case Slot::Reborn: break;
    }
    return isrebornLoaded;
}

bool AdsManager::IsCurrent(Slot slot, const IInterstitialAd* sender) { return AdOf(slot).get() == sender; }

void AdsManager::Request(Slot slot, bool personalised) {
    SlotState& state = m_slots[static_cast<int>(slot)];
    if (state.retry) {
        StopRoutine(state.retry);
        state.retry = {};
    }
    std::shared_ptr<IInterstitialAd>& ad = AdOf(slot);
    // The object being replaced may still answer; IsCurrent drops what it says.
    ad.reset();
    LoadedFlagOf(slot) = false;
    IAdService* service = Ads();
    if (!service) return;
    ad = service->CreateInterstitial(isTesting ? kTestUnitId : UnitIdOf(static_cast<int>(slot)));
    if (!ad) return;

    IInterstitialAd* sender = ad.get();
    ad->onAdLoaded.AddListener(this, [this, slot, sender] {
        if (!IsCurrent(slot, sender)) return;
        switch (slot) {
            case Slot::Interstitial: HandleAdLoaded(); break;
            case Slot::Double: HandleAdLoadedDouble(); break;
            case Slot::Shop: HandleAdLoadedShop(); break;
            case Slot::Reborn: HandleAdLoadedReborn(); break;
        }
    });
    ad->onAdFailedToLoad.AddListener(this, [this, slot, sender](const std::string& reason) {
        if (!IsCurrent(slot, sender)) return;
        switch (slot) {
            case Slot::Interstitial: HandleFailesToLoad(reason); break;
            case Slot::Double: HandleFailesToLoadDouble(reason); break;
            case Slot::Shop: HandleFailesToLoadShop(reason); break;
            case Slot::Reborn: HandleFailesToLoadReborn(reason); break;
        }
    });
    ad->onAdOpening.AddListener(this, [this, slot, sender] {
        if (!IsCurrent(slot, sender)) return;
        switch (slot) {
            case Slot::Interstitial: HandleAdOpening(); break;
            case Slot::Double: HandleAdOpeningDouble(); break;
            case Slot::Shop: HandleAdOpeningShop(); break;
            case Slot::Reborn: HandleAdOpeningReborn(); break;
        }
    });
    ad->onAdClosed.AddListener(this, [this, slot, sender] {
        if (!IsCurrent(slot, sender)) return;
        switch (slot) {
            case Slot::Interstitial: HandleRewardedAdClosed(); break;
            case Slot::Double: HandleRewardedAdClosedDouble(); break;
            case Slot::Shop: HandleRewardedAdClosedShop(); break;
            case Slot::Reborn: HandleRewardedAdClosedReborn(); break;
        }
    });

    AdRequest request;
    if (isTesting) {
        request.testDevice = kTestDeviceId;
    } else if (!personalised) {
        request.extras["npa"] = "1";
    }
    ad->LoadAd(request);
}

void AdsManager::ScheduleRetry(Slot slot, const std::string& reason) {
    LoadedFlagOf(slot) = false;
    SlotState& state = m_slots[static_cast<int>(slot)];
    const float delay = state.retryDelay;
    state.retryDelay = std::min(state.retryDelay * 2.0f, kLongestRetrySeconds);
    // Requested again after a pause rather than at once: an SDK without fill answers every request
    // with a failure, and an immediate retry would ask it again every frame, or recurse.
    gf::Log::Debug(std::string("Advertising: ") + NameOf(static_cast<int>(slot)) + " failed to load (" + reason +
                   "), next request in " + std::to_string(static_cast<int>(delay)) + " s");
    if (state.retry) StopRoutine(state.retry);
    state.retry = Invoke(
        [this, slot] {
            m_slots[static_cast<int>(slot)].retry = {};
            Request(slot, isCP);
        },
        delay);
}

void AdsManager::HandleAdLoaded() {
    intLoaded = true;
    m_slots[static_cast<int>(Slot::Interstitial)].retryDelay = kFirstRetrySeconds;
}
void AdsManager::HandleAdLoadedDouble() {
    doubleLoaded = true;
    m_slots[static_cast<int>(Slot::Double)].retryDelay = kFirstRetrySeconds;
}
void AdsManager::HandleAdLoadedShop() {
    ShopLoaded = true;
    m_slots[static_cast<int>(Slot::Shop)].retryDelay = kFirstRetrySeconds;
}
void AdsManager::HandleAdLoadedReborn() {
    isrebornLoaded = true;
    m_slots[static_cast<int>(Slot::Reborn)].retryDelay = kFirstRetrySeconds;
}

void AdsManager::HandleFailesToLoad(const std::string& reason) { ScheduleRetry(Slot::Interstitial, reason); }
void AdsManager::HandleFailesToLoadDouble(const std::string& reason) { ScheduleRetry(Slot::Double, reason); }
void AdsManager::HandleFailesToLoadShop(const std::string& reason) { ScheduleRetry(Slot::Shop, reason); }
void AdsManager::HandleFailesToLoadReborn(const std::string& reason) { ScheduleRetry(Slot::Reborn, reason); }

void AdsManager::HandleAdOpening() {}
void AdsManager::HandleAdOpeningDouble() { isOpen = true; }
void AdsManager::HandleAdOpeningShop() { isOpen = true; }
void AdsManager::HandleAdOpeningReborn() { isOpen = true; }

void AdsManager::HandleRewardedAdClosed() {
    intLoaded = false;
    RequestInterstitial(isCP);
}

void AdsManager::HandleRewardedAdClosedDouble() {
    if (isOpen) {
        if (GlintfallManager* manager = GlintfallManager::instance.Get(); manager && manager->coinsSystem) {
            manager->coinsSystem->BuyCoins(doubleCoins);
        } else {
            gf::Log::Error("AdsManager: no CoinsSystem for the doubled reward");
        }
        if (WinPopup* win = winPopup.Get()) win->GetDouble();
    }
    isOpen = false;
    doubleLoaded = false;
    RequestRewardDouble(isCP);
}

void AdsManager::HandleRewardedAdClosedReborn() {
    if (NoMovesOrTimePopup* popup = timePopup.Get()) popup->Close();
    if (GameScene* scene = gameScene.Get()) {
        if (isOpen) {
            scene->Continue();
        } else {
            scene->OpenLosePopup();
        }
    }
    isrebornLoaded = false;
    isOpen = false;
    RequestReborn(isCP);
}

void AdsManager::HandleRewardedAdClosedShop() {
    if (isOpen) {
        if (GlintfallManager* manager = GlintfallManager::instance.Get(); manager && manager->coinsSystem) {
            manager->coinsSystem->BuyCoins(bonusMoneyValue);
        } else {
            gf::Log::Error("AdsManager: no CoinsSystem for the shop bonus");
        }
    }
    ShopLoaded = false;
    isOpen = false;
    RequestRewardShop(isCP);
}

void AdsManager::ShowInterstitial() {
    if (Prefs().GetString(kNoAdsKey) == "On") return;
    if (intLoaded && interstitial) {
        interstitial->Show();
    } else {
        RequestInterstitial(isCP);
    }
}

void AdsManager::RewardDoubleAds(WinPopup& win, int coins) {
    winPopup = &win;
    doubleCoins = coins;
    isOpen = false;
    if (doubleLoaded && doubleReward) {
        doubleReward->Show();
    } else {
        RequestRewardDouble(isCP);
    }
}

void AdsManager::ShowAdsToContinue(GameScene& scene, NoMovesOrTimePopup& nmp) {
    gameScene = &scene;
    timePopup = &nmp;
    isOpen = false;
    gf::Log::Info(scene.gameObject().Name() + " " + nmp.gameObject().Name());
    if (isrebornLoaded && rebornReward) {
        rebornReward->Show();
    } else {
        RequestReborn(isCP);
    }
}

void AdsManager::RewardShopAds() {
    isOpen = false;
    if (ShopLoaded && shopReward) {
        shopReward->Show();
    } else {
        RequestRewardShop(isCP);
    }
}

void AdsManager::DisableAds() {
    gf::Preferences& prefs = Prefs();
    prefs.SetString(kNoAdsKey, "On");
    if (!prefs.Save()) {
        gf::Log::Error("AdsManager.DisableAds: \"NpAds\" could not be saved now; it is kept for the next commit");
    }
}

}  // namespace glintfall
