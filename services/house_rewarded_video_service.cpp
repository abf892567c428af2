/*
 * Plays house cards as rewarded videos, with every event announced from OnBeginFrame. Show only
 * records what happened in pending strings, where empty means nothing to announce, and
 * OnBeginFrame turns them into events. Each finished or failed show sets a new ready time, after
 * which the placements can be shown again.
 */
#include "services/house_rewarded_video_service.h"

#include "engine/util/log.h"
#include "services/house_ad_card.h"
#include "services/services_configuration.h"

namespace glintfall {

namespace {
int64_t Now() {
    gf::Engine* engine = gf::Engine::Instance();
    return engine ? engine->time().RealTicks() : 0;
}
}  // namespace

void HouseRewardedVideoService::Initialize(const std::string& gameId, bool testMode) {
    if (m_initialized) return;
    m_initialized = true;
    gf::Log::Info("Rewarded video: the game's own cards (" + gameId + (testMode ? ", test mode)" : ")"));
    m_readyAtTicks = Now() + gf::SecondsToTicks(m_loadSeconds);
}

bool HouseRewardedVideoService::IsReady(const std::string& placementId) const {
    return m_ready.count(placementId) != 0;
}

void HouseRewardedVideoService::Show(const std::string& placementId) {
    // m_showing stays set from here until the finish is announced, so a second request in between
    // is ignored without an error.
    if (!m_showing.empty()) return;
    if (!IsReady(placementId)) {
        m_error = "Placement " + placementId + " is not ready";
        return;
    }
    // One show uses up the readiness of every placement, whether it then plays or fails.
    m_ready.clear();
    const HouseSchedule& schedule = ServicesConfiguration::Current().houseSchedule;
    const std::string outcome = schedule.Next(schedule.videos, m_shows, "finished", "failed");
    if (outcome == "failed") {
        gf::Log::Info("Rewarded video: this show fails (house schedule)");
        m_failed = placementId;
        return;
    }
    // Decided before the card appears: a "skipped" entry reports Skipped even though the player
    // waits out the same countdown.
    m_result = outcome == "skipped" ? ShowResult::Skipped : ShowResult::Finished;
    m_showing = placementId;
    const auto feature = static_cast<HouseAdCard::Feature>(m_nextFeature);
    m_nextFeature = (m_nextFeature + 1) % HouseAdCard::kFeatureCount;
    HouseAdCard::Show(feature, m_countdown, [this] { m_finished = m_showing; });
    m_started = placementId;
}

void HouseRewardedVideoService::OnBeginFrame() {
    if (!m_error.empty()) {
        const std::string message = std::move(m_error);
        m_error.clear();
        onError.Invoke(message);
    }
    // Start is announced before finish, so listeners get them in order even when both are pending.
    if (!m_started.empty()) {
        const std::string placement = std::move(m_started);
        // A moved-from string has no guaranteed content, so it is cleared explicitly; doing so
        // before the event keeps anything a listener triggers from being erased.
        m_started.clear();
        onStart.Invoke(placement);
    }
    if (!m_failed.empty()) {
        const std::string placement = std::move(m_failed);
        m_failed.clear();
        m_readyAtTicks = Now() + gf::SecondsToTicks(m_loadSeconds);
        onFinish.Invoke(placement, ShowResult::Failed);
    }
    if (!m_finished.empty()) {
        const std::string placement = std::move(m_finished);
        m_finished.clear();
        m_showing.clear();
        m_readyAtTicks = Now() + gf::SecondsToTicks(m_loadSeconds);
        onFinish.Invoke(placement, m_result);
    }
    if (m_readyAtTicks >= 0 && Now() >= m_readyAtTicks) {
        // Reset first so the placements are announced once per load.
        m_readyAtTicks = -1;
        for (const char* placement : kPlacements) {
            m_ready.insert(placement);
            onReady.Invoke(placement);
        }
    }
}

}  // namespace glintfall
