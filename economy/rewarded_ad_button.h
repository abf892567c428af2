#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "services/rewarded_video_service.h"

namespace glintfall {

// The map's video button (second advertising SDK): shown while the "rewardedVideo" placement is
// ready; a video watched to the end pays `GameConfiguration.rewardedAdCoins`. Sits on a holder
// object and shows or hides the holder's children.
class RewardedAdButton : public gf::Component {
public:
    void ShowRewardedAd();

    void OnReady(const std::string& placementId);
    void OnFinish(const std::string& placementId, ShowResult result);

    static constexpr const char* PlacementId = "rewardedVideo";

protected:
    void Awake() override;

private:
    void ShowButton(bool shown);
};

// The map's video button, on the left edge of `canvas`.
RewardedAdButton& BuildRewardedAdButton(gf::GameObject& canvas);
// The button inside `holder` (a slot a screen keeps for it); `caption` adds "Free coins" below.
RewardedAdButton& BuildRewardedAdButtonInto(gf::GameObject& holder, bool caption);

}  // namespace glintfall
