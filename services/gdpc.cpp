/*
 * Drives the in-scene consent panel: Start looks for the popup's answered key, InitGDPC shows the
 * panel only while the consent key is absent, and Yes and No both go through Answer, which stores
 * the choice, hides the panel and starts advertising.
 */
#include "services/gdpc.h"

#include "core/prefs.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "services/ads_manager.h"
#include "services/browser_service.h"
#include "services/gdpc_popup.h"
#include "services/privacy_policy_popup.h"

namespace glintfall {

void GDPC::InitGDPC() {
    if (Prefs().HasKey(GDPCPopup::kConsentKey)) return;
    if (gf::GameObject* panel = GDPCObj.Get()) panel->SetActive(true);
}

void GDPC::Start() {
    if (Prefs().HasKey(GDPCPopup::kAnsweredKey)) InitGDPC();
}

void GDPC::OpenLink() {
    if (urlGDPC.empty())
        PrivacyPolicyPopup::Open();
    else
        IBrowserService::Open(urlGDPC);
}

void GDPC::Answer(const char* value) {
    gf::Preferences& prefs = Prefs();
    prefs.SetString(GDPCPopup::kConsentKey, value);
    // A failed save is only logged; the panel still closes and advertising still starts.
    if (!prefs.Save()) gf::Log::Error("GDPC: the consent could not be saved now");
    if (gf::GameObject* panel = GDPCObj.Get()) panel->SetActive(false);
    AdsManager::Instance().InitAds();
    prefs.Save();
}

void GDPC::Yes() { Answer("exist"); }
void GDPC::No() { Answer("refuse"); }

}  // namespace glintfall
