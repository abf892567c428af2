#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "services/ad_service.h"

namespace glintfall {

// The advertising provider of this build: there is no ad network, so every request ends with
// "No fill" and nothing is ever shown. The answers come at the start of the next frame, as an SDK's
// would, and never from inside the request.
class NoFillAdService : public IAdService {
public:
    void Initialize(const std::string& applicationId) override;
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

    void OnBeginFrame() override;

    bool IsInitialized() const { return m_initialized; }

    static constexpr const char* kNoFill = "No fill";

private:
    class Placement;
    struct Notice {
        std::weak_ptr<Placement> placement;
        enum class Kind { FailedToLoad, Closed } kind;
    };

    // Shared with the placements, which may outlive the service at teardown.
    std::shared_ptr<std::vector<Notice>> m_queue = std::make_shared<std::vector<Notice>>();
    bool m_initialized = false;
};

}  // namespace glintfall
