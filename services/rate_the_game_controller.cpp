/*
 * Counts starts in the preferences and opens the rating popup when the count reaches a multiple of
 * the configured interval.
 */
#include "services/rate_the_game_controller.h"

#include "core/base_scene.h"
#include "core/prefs.h"
#include "engine/core/engine.h"
#include "services/code_data.h"
#include "services/rating_request_popup.h"

namespace glintfall {

namespace {
BaseScene* SceneController() {
    gf::Scene& scene = gf::TheWorld().ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (BaseScene* found = scene.Root(i).GetComponentInChildren<BaseScene>()) return found;
    return nullptr;
}
}  // namespace

void RateTheGameController::Start() {
    gf::Preferences& prefs = Prefs();
    if (prefs.GetInt(kStoryStageKey, 0) <= 0 || prefs.GetInt(CodeData::doNotShowRatePopupPpk, 0) == 1) return;
    const int n = prefs.GetInt(CodeData::numberOfTransitionsPpk, 0);
    // An interval below 1 becomes 1, since the remainder below cannot divide by zero.
    const int every = oncePer < 1 ? 1 : oncePer;
    // With an interval of 5 the popup opens at stored counts 4, 9 and 14, which are the fifth,
    // tenth and fifteenth counted starts.
    if ((n + 1) % every == 0)
        if (BaseScene* scene = SceneController()) scene->OpenPopup(RatingRequestPopup::kPath, true);
    prefs.SetInt(CodeData::numberOfTransitionsPpk, n + 1);
}

}  // namespace glintfall
