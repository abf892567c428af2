#include "game/popups/lose_popup.h"

#include "services/ads_manager.h"

namespace glintfall {

void LosePopup::OnEnable() {
    EndGamePopup::OnEnable();
    AdsManager& ads = AdsManager::Instance();
    if (!ads.intLoaded) ads.RequestInterstitial(ads.isCP);
}

void LosePopup::ShowLoseAds() { AdsManager::Instance().ShowInterstitial(); }

}  // namespace glintfall
