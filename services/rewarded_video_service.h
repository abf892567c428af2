#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace glintfall {

enum class ShowResult { Failed, Skipped, Finished };

// What the game needs of the second advertising SDK, the one with rewarded-video placements. An
// adapter for a real SDK implements this; the provider shipped here is HouseRewardedVideoService.
// Notifications arrive on the main thread, at the start of a frame, never from inside a call.
class IRewardedVideoService : public gf::EngineService {
public:
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId) = 0;

    gf::Event<const std::string&> onReady;  // the placement
    gf::Event<const std::string&> onError;  // the SDK's message
    gf::Event<const std::string&> onStart;  // the placement
    gf::Event<const std::string&, ShowResult> onFinish;
};

}  // namespace glintfall
