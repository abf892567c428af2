#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "services/rewarded_video_service.h"

namespace glintfall {

// The game's own cards served as rewarded videos: every placement becomes ready a moment after
// initialisation and again after each show; a card watched to its close button finishes.
class HouseRewardedVideoService : public IRewardedVideoService {
public:
    HouseRewardedVideoService(float loadSeconds, float countdownSeconds)
        : m_loadSeconds(loadSeconds), m_countdown(countdownSeconds) {}

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

    void OnBeginFrame() override;

    static constexpr const char* kPlacements[] = {"rewardedVideo"};

private:
    bool m_initialized = false;
    float m_loadSeconds;
    float m_countdown;
    std::set<std::string> m_ready;
    int64_t m_readyAtTicks = -1;  // when the placements become ready again; -1: not loading
    std::string m_showing;
    std::string m_started;   // to announce next frame
    std::string m_finished;  // to announce next frame
    std::string m_error;
    ShowResult m_result = ShowResult::Finished;  // how the video on screen ends
    std::string m_failed;                         // a show that fails at once, to announce next frame
    size_t m_shows = 0;
    int m_nextFeature = 0;
};

}  // namespace glintfall
