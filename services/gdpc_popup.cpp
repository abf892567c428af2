#include "services/gdpc_popup.h"

#include "core/prefs.h"
#include "engine/util/log.h"
#include "services/ads_manager.h"
#include "services/browser_service.h"
#include "services/services_configuration.h"

namespace glintfall {

namespace {
void SaveNow(const char* when) {
    if (!Prefs().Save()) gf::Log::Error(std::string("GDPCPopup: the consent could not be saved ") + when);
}
}  // namespace

void GDPCPopup::Start() {
    Popup::Start();
    StartRoutine(ShowTop());
}

gf::Routine GDPCPopup::ShowTop() {
    // The layout settles in the first frame; the text then shows from its top.
    co_await gf::NextFrame();
    if (gf::RectTransform* rect = content.Get()) rect->anchoredPosition = {0.0f, 0.0f};
}

void GDPCPopup::Answer(const char* value) {
    if (IsClosing()) return;
    gf::Preferences& prefs = Prefs();
    prefs.SetString(kAnsweredKey, value);
    prefs.SetString(kConsentKey, value);
    SaveNow("before advertising starts");
    AdsManager::Instance().InitAds();
    SaveNow("after advertising started");
    Close();
}

void GDPCPopup::OnAcceptButtonClick() { Answer("exist"); }
void GDPCPopup::OnDecloneButtonClick() { Answer("refuse"); }
void GDPCPopup::OnPrivacyButtonClick() { IBrowserService::Open(ServicesConfiguration::Current().privacyPolicyUrl); }

}  // namespace glintfall
