/*
 * Resumes the journeyman's reward timer when the scene starts and passes that timer and the shared
 * data to his popup. Initialize has to run first, since OpenIdlePopup does nothing without the
 * scene it stores.
 */
#include "forge/journeyman.h"

#include "engine/core/game_object.h"
#include "forge/idle_zone_scene.h"
#include "forge/idle_zone_timer.h"
#include "forge/idle_zone_timer_view.h"
#include "forge/journeyman_data_controller.h"
#include "forge/journeyman_popup.h"

namespace glintfall {

void Journeyman::Initialize(IdleZoneScene& scene) {
    idleZoneScene = &scene;
    curJourneymanLvlData = journeymanDataController ? journeymanDataController->GetLevelData() : std::nullopt;
    // No controller or no data for the saved level hides him and leaves the timer untouched.
    if (!curJourneymanLvlData) {
        gameObject().SetActive(false);
        return;
    }
    IdleZoneTimer* timer = timerReward.Get();
    if (!timer) return;
    timer->ContinueTimer(static_cast<float>(journeymanDataController->GetTimerTime()));
    // Comes after ContinueTimer so that the view's first fill uses the restored start and
    // duration.
    if (RadialIdleZoneTimerView* view = radialRewardTimerView.Get()) view->Initialize(*timer);
}

void Journeyman::OpenIdlePopup() {
    IdleZoneScene* scene = idleZoneScene.Get();
    if (!scene) return;
    gf::WeakRef<IdleZoneTimer> timer = timerReward;
    std::shared_ptr<JourneymanDataController> data = journeymanDataController;
    // Captures the timer weakly and the data by shared ownership, not this, so the callback does
    // not depend on the journeyman still existing.
    scene->OpenPopup<JourneymanPopup>(kPopupPath, [timer, data](JourneymanPopup& popup) {
        if (IdleZoneTimer* t = timer.Get()) popup.Initialize(*t, data);
    });
}

}  // namespace glintfall
