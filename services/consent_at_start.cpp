/*
 * Chooses the home scene's path by one preference: without a stored answer it opens the popup and
 * stops, otherwise it gives the panel its chance and starts advertising.
 */
#include "services/consent_at_start.h"

#include "core/base_scene.h"
#include "core/prefs.h"
#include "engine/core/game_object.h"
#include "services/ads_manager.h"
#include "services/gdpc.h"
#include "services/gdpc_popup.h"

namespace glintfall {

void ConsentAtStart::Start() {
    if (!Prefs().HasKey(GDPCPopup::kAnsweredKey)) {
        // Advertising waits for the answer.
        if (BaseScene* scene = gameObject().GetComponent<BaseScene>()) scene->OpenPopup(GDPCPopup::kPath, true);
        // InitAds is then called from GDPCPopup::Answer.
        return;
    }
    if (GDPC* panel = GDPC::Existing()) panel->InitGDPC();
    AdsManager& ads = AdsManager::Instance();
    if (!ads.Initialized()) ads.InitAds();
}

}  // namespace glintfall
