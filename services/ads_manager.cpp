/*
 * Runs four ad slots through one cycle of load, show, close and reload. Request creates the ad
 * object, wires its notifications to the per-slot handlers and asks it to load; a failure goes to
 * ScheduleRetry, a success raises the slot's loaded flag, and a close leads back to Request. The
 * paying slots share m_shownPaying, isOpen and one stored continuation, so one of them can be on
 * screen at a time. The plain interstitial has its own shown flag and may be put off, in which
 * case Update counts quiet time and shows it later. InitAds must run first to start the service
 * and fill the slots.
 */
#include "services/ads_manager.h"

#include <algorithm>

#include "core/prefs.h"
#include "core/transition.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "services/services_configuration.h"

namespace glintfall {

namespace {

IAdService* Ads() {
    gf::Engine* engine = gf::Engine::Instance();
    return engine ? engine->Service<IAdService>() : nullptr;
}

// The names stand in the order of the Slot enum, since callers pass the slot cast to int. The
// index is not checked, so a new slot needs its name here and a larger m_slots.
const char* NameOf(int slot) {
    static const char* const names[] = {"interstitial", "double", "shop", "reborn"};
    return names[slot];
}

}  // namespace

void AdsManager::Awake() {
    Singleton<AdsManager>::Awake();
    // A duplicate leaves before it reads the configuration; the settings below are for the
    // surviving instance.
    if (IsDuplicate()) return;
    const ServicesConfiguration& config = ServicesConfiguration::Current();
    isTesting = config.isTesting;
    bonusMoneyValue = config.bonusMoneyValue;
}

bool AdsManager::AdsDisabled() { return Prefs().GetString(kNoAdsKey) == "On"; }

void AdsManager::InitAds() {
    IAdService* service = Ads();
    if (!service) {
        gf::Log::Warning("AdsManager.InitAds: no advertising service is installed");
        return;
    }
    service->Initialize(ServicesConfiguration::Current().adsApplicationId);
    // Reached only with a service installed; without one InitAds has already returned and
    // Initialized() stays false.
    m_initialized = true;
    gf::Preferences& prefs = Prefs();
    // Set before the four requests and kept as a member, because later retries and reloads pass
    // the same choice on.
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

// Returns a reference to the member itself, so Request can empty the slot and put a new object in
// it. Reborn leaves the switch to the final return, which gives the function a result on every
// path.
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

// Compares addresses only and never dereferences sender, so a pointer to an object already
// replaced does no harm here.
bool AdsManager::IsCurrent(Slot slot, const IInterstitialAd* sender) { return AdOf(slot).get() == sender; }

// Replaces the slot's ad with a fresh one and starts loading it. With no service, or when the
// service returns null, the slot stays empty, its flag stays false and no retry is scheduled.
void AdsManager::Request(Slot slot, bool personalised) {
    SlotState& state = m_slots[static_cast<int>(slot)];
    // A direct request overtakes a pending retry. Left running, the retry would later throw away
    // the ad requested now and start again.
    if (state.retry) {
        StopRoutine(state.retry);
        state.retry = {};
    }
    std::shared_ptr<IInterstitialAd>& ad = AdOf(slot);
    // An ad on screen keeps its object until it closes; a fresh one is asked for then.
    if (ad && (m_shownPaying == slot || (slot == Slot::Interstitial && m_interstitialShown))) return;
    // The object being replaced may still answer; IsCurrent drops what it says.
    ad.reset();
    // Lowered together with the object, so the show methods cannot take the new, still loading ad
    // for a ready one.
    LoadedFlagOf(slot) = false;
    IAdService* service = Ads();
    if (!service) return;
    const ServicesConfiguration& config = ServicesConfiguration::Current();
    const std::string* unit = &config.testUnitId;
    if (!isTesting) {
        switch (slot) {
            case Slot::Interstitial: unit = &config.interstitialUnitId; break;
            case Slot::Double: unit = &config.doubleUnitId; break;
            case Slot::Shop: unit = &config.shopUnitId; break;
            case Slot::Reborn: unit = &config.rebornUnitId; break;
        }
    }
    ad = service->CreateInterstitial(*unit);
    if (!ad) return;

    // The listeners capture a raw pointer for comparison. Capturing the shared_ptr would make the
    // ad own a listener that owns the ad, and it would never be freed.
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
    // In test mode the request carries the test device and the personalised flag is not consulted.
    if (isTesting) {
        request.testDevice = config.testDeviceId;
    } else if (!personalised) {
        request.extras["npa"] = "1";
    }
    // Comes last, once all four listeners are attached, so no answer can be missed.
    ad->LoadAd(request);
}

void AdsManager::ScheduleRetry(Slot slot, const std::string& reason) {
    LoadedFlagOf(slot) = false;
    SlotState& state = m_slots[static_cast<int>(slot)];
    // The current delay is taken before it is doubled. Failures in a row therefore wait 2, 4, 8,
    // 16, 32, 64 and then 120 seconds, as 128 is cut to the longest.
    const float delay = state.retryDelay;
    state.retryDelay = std::min(state.retryDelay * 2.0f, kLongestRetrySeconds);
    // Requested again after a pause rather than at once: an SDK without fill answers every request
    // with a failure, and an immediate retry would ask it again every frame, or recurse.
    gf::Log::Debug(std::string("Advertising: ") + NameOf(static_cast<int>(slot)) + " failed to load (" + reason +
                   "), next request in " + std::to_string(static_cast<int>(delay)) + " s");
    if (state.retry) StopRoutine(state.retry);
    state.retry = Invoke(
        [this, slot] {
            // The handle is cleared first because this routine is the one running; Request would
            // otherwise find it set and stop it.
            m_slots[static_cast<int>(slot)].retry = {};
            Request(slot, isCP);
        },
        delay);
}

void AdsManager::Loaded(Slot slot) {
    LoadedFlagOf(slot) = true;
    m_slots[static_cast<int>(slot)].retryDelay = kFirstRetrySeconds;
}

void AdsManager::HandleAdLoaded() { Loaded(Slot::Interstitial); }
void AdsManager::HandleAdLoadedDouble() { Loaded(Slot::Double); }
void AdsManager::HandleAdLoadedShop() { Loaded(Slot::Shop); }
void AdsManager::HandleAdLoadedReborn() { Loaded(Slot::Reborn); }

void AdsManager::HandleFailesToLoad(const std::string& reason) { ScheduleRetry(Slot::Interstitial, reason); }
void AdsManager::HandleFailesToLoadDouble(const std::string& reason) { ScheduleRetry(Slot::Double, reason); }
void AdsManager::HandleFailesToLoadShop(const std::string& reason) { ScheduleRetry(Slot::Shop, reason); }
void AdsManager::HandleFailesToLoadReborn(const std::string& reason) { ScheduleRetry(Slot::Reborn, reason); }

void AdsManager::OpeningPaying(Slot slot) {
    // isOpen is shared by the paying placements: only the one being shown may set it.
    if (m_shownPaying == slot) isOpen = true;
}

// Does nothing, as a plain interstitial earns no reward and needs no record of having opened.
void AdsManager::HandleAdOpening() {}
void AdsManager::HandleAdOpeningDouble() { OpeningPaying(Slot::Double); }
void AdsManager::HandleAdOpeningShop() { OpeningPaying(Slot::Shop); }
void AdsManager::HandleAdOpeningReborn() { OpeningPaying(Slot::Reborn); }

// Frees the shared paying state and hands the continuation to the caller instead of running it, so
// the handler can ask for the next ad first. On a mismatch continuation is left untouched.
bool AdsManager::ClosePaying(Slot slot, AdContinuation& continuation) {
    if (m_shownPaying != slot) {
        // A close from a placement that is not on screen (an SDK's stray or late notice) pays
        // nothing and must not end the show that is.
        return false;
    }
    // Read before the reset below, which would turn every show into an unwatched one.
    const bool watched = isOpen;
    continuation = std::move(m_onPayingClosed);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    m_onPayingClosed = {};
    m_shownPaying.reset();
    isOpen = false;
    return watched;
}

void AdsManager::HandleRewardedAdClosed() {
    // Must be lowered before the request: Request returns early while the interstitial counts as
    // shown, and no new ad would be loaded.
    m_interstitialShown = false;
    intLoaded = false;
    RequestInterstitial(isCP);
}

void AdsManager::HandleRewardedAdClosedDouble() {
    // Recorded before ClosePaying, which resets m_shownPaying. The three paying close handlers
    // share this order: release the state, request the next ad, run the continuation last, when it
    // may already start another show.
    const bool shown = m_shownPaying == Slot::Double;
    AdContinuation done;
    const bool watched = ClosePaying(Slot::Double, done);
    doubleLoaded = false;
    RequestRewardDouble(isCP);
    // The continuation may be empty, since the parameter has an empty default. One that is set
    // also runs after an ad that never opened, with watched false.
    if (shown && done) done(watched);
}

void AdsManager::HandleRewardedAdClosedShop() {
    const bool shown = m_shownPaying == Slot::Shop;
    AdContinuation done;
    const bool watched = ClosePaying(Slot::Shop, done);
    ShopLoaded = false;
    RequestRewardShop(isCP);
    if (shown && done) done(watched);
}

void AdsManager::HandleRewardedAdClosedReborn() {
    const bool shown = m_shownPaying == Slot::Reborn;
    AdContinuation done;
    const bool watched = ClosePaying(Slot::Reborn, done);
    isrebornLoaded = false;
    RequestReborn(isCP);
    // The caller closes its popup and continues the level, or opens the lose popup.
    if (shown && done) done(watched);
}

bool AdsManager::InterstitialsHeld() { return gf::TheWorld().FindObjectOfType<InterstitialHold>() != nullptr; }

// Waits for an unbroken quiet stretch: 0.6 seconds of quiet followed by a scene change count for
// nothing, and a full kQuietSeconds must pass again.
void AdsManager::Update() {
    if (!m_interstitialWaiting) return;
    if (InterstitialsHeld() || Transition::InProgress()) {
        m_quietFor = 0.0f;
        return;
    }
    m_quietFor += gf::Time().UnscaledDeltaTime();
    if (m_quietFor < kQuietSeconds) return;
    // The wait ends here whatever follows. If ads were switched off meanwhile or none is loaded,
    // the interstitial is not shown later on its own.
    m_interstitialWaiting = false;
    ShowInterstitial();
}

// Only marks the interstitial as due; Update shows it. Repeated calls still lead to one ad and
// restart the quiet time.
void AdsManager::ShowInterstitialAfterArrival() {
    if (AdsDisabled()) return;
    m_interstitialWaiting = true;
    m_quietFor = 0.0f;
}

void AdsManager::ShowInterstitial() {
    if (AdsDisabled()) return;
    if (ShowingAd()) return;
    // The rhythm that made it due stays as it was; only the moment moves.
    if (InterstitialsHeld()) {
        m_interstitialWaiting = true;
        m_quietFor = 0.0f;
        return;
    }
    // intLoaded stays true during the show and is lowered on close; the ShowingAd check above is
    // what prevents a second Show of the same ad.
    if (intLoaded && interstitial) {
        m_interstitialShown = true;
        interstitial->Show();
    } else {
        RequestInterstitial(isCP);
    }
}

bool AdsManager::ShowPaying(Slot slot, AdContinuation onClosed) {
    if (m_shownPaying) {
        gf::Log::Warning(std::string("AdsManager: a ") + NameOf(static_cast<int>(*m_shownPaying)) +
                         " ad is on screen; the " + NameOf(static_cast<int>(slot)) + " ad waits for another time");
        return false;
    }
    // Each show starts unopened, so only an opening notice that arrives during this show can earn
    // the reward.
    isOpen = false;
    std::shared_ptr<IInterstitialAd>& ad = AdOf(slot);
    if (!LoadedFlagOf(slot) || !ad || m_interstitialShown) {
        Request(slot, isCP);
        return false;
    }
    // Set before Show, because the opening and closing handlers match their slot against it.
    m_shownPaying = slot;
    m_onPayingClosed = std::move(onClosed);
    // Shown once: the loaded ad is used up whatever happens next.
    LoadedFlagOf(slot) = false;
    // A second owner keeps the ad alive until Show returns, even if the slot is emptied meanwhile.
    std::shared_ptr<IInterstitialAd> keep = ad;
    keep->Show();
    return true;
}

bool AdsManager::RewardDoubleAds(AdContinuation onClosed) {
    // Refuses quietly, before ShowPaying would log its warning.
    if (m_shownPaying) return false;
    return ShowPaying(Slot::Double, std::move(onClosed));
}

bool AdsManager::ShowAdsToContinue(AdContinuation onClosed, const std::string& caller) {
    if (!caller.empty()) gf::Log::Info(caller);
    return ShowPaying(Slot::Reborn, std::move(onClosed));
}

bool AdsManager::RewardShopAds(AdContinuation onClosed) { return ShowPaying(Slot::Shop, std::move(onClosed)); }

// Affects the plain interstitial alone: the paying slots never look at this key and go on loading
// and showing.
void AdsManager::DisableAds() {
    gf::Preferences& prefs = Prefs();
    prefs.SetString(kNoAdsKey, "On");
    if (!prefs.Save()) {
        gf::Log::Error("AdsManager.DisableAds: \"NpAds\" could not be saved now; it is kept for the next commit");
    }
}

}  // namespace glintfall
