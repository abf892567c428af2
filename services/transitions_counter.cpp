/*
 * Routes each performed scene transition by its destination to one of two separate counters, which
 * ask for an interstitial when full. Awake makes the subscription, and destinations other than the
 * two named scenes are ignored.
 */
#include "services/transitions_counter.h"

#include "core/scene_transition.h"
#include "engine/util/log.h"
#include "services/ads_manager.h"
#include "services/ga_manager.h"

namespace glintfall {

void TransitionsCounter::Awake() {
    Singleton<TransitionsCounter>::Awake();
    // A duplicate must not subscribe, or one transition would be counted twice.
    if (IsDuplicate()) return;
    SceneTransition::onPerform.AddListener(this, [this](const std::string& scene) { OnTransition(scene); });
}

void TransitionsCounter::OnTransition(const std::string& scene) {
    if (scene == "ForgeScene") {
        Village();
    } else if (scene == "LevelScene") {
        Map();
    }
}

void TransitionsCounter::Village() {
    // The counts 1 and 2 return here; the third passes and is reset to 0 below.
    if (++village < kEvery) return;
    gf::Log::Info("Go ads");
    // Over the scene it leads to, once that scene's arrival (a payout, the calendar) is put away.
    AdsManager::Instance().ShowInterstitialAfterArrival();
    GAManager::Instance().TimerTap();
    village = 0;
}

void TransitionsCounter::Map() {
    if (++map < kEvery) return;
    gf::Log::Info("Go ads");
    AdsManager::Instance().ShowInterstitialAfterArrival();
    map = 0;
}

}  // namespace glintfall
