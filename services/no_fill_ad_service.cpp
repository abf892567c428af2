/*
 * Queues an answer for each load or show and delivers it as an event in OnBeginFrame, with weak
 * pointers both ways so that the queue and the placements do not keep each other alive.
 */
#include "services/no_fill_ad_service.h"

#include "engine/util/log.h"

namespace glintfall {

class NoFillAdService::Placement : public IInterstitialAd, public std::enable_shared_from_this<Placement> {
public:
    explicit Placement(std::weak_ptr<std::vector<Notice>> queue) : m_queue(std::move(queue)) {}

    void LoadAd(const AdRequest&) override { Post(Notice::Kind::FailedToLoad); }
    bool IsLoaded() const override { return false; }
    // Nothing can appear, but a show is still answered with a close so no caller waits for ever.
    void Show() override { Post(Notice::Kind::Closed); }

private:
    void Post(Notice::Kind kind) {
        // With the service gone the lock fails and the answer is dropped. weak_from_this needs a
        // placement owned by a shared_ptr, which is how CreateInterstitial makes it.
        if (auto queue = m_queue.lock()) queue->push_back({weak_from_this(), kind});
    }
    std::weak_ptr<std::vector<Notice>> m_queue;
};

void NoFillAdService::Initialize(const std::string& applicationId) {
    if (!m_initialized) gf::Log::Info("Advertising: no ad network in this build (" + applicationId + ")");
    m_initialized = true;
}

std::shared_ptr<IInterstitialAd> NoFillAdService::CreateInterstitial(const std::string&) {
    return std::make_shared<Placement>(m_queue);
}

void NoFillAdService::OnBeginFrame() {
    // Answers posted while delivering wait for the next frame.
    std::vector<Notice> due;
    due.swap(*m_queue);
    for (const Notice& notice : due) {
        // The lock keeps the placement alive while its handlers run, even if one of them releases
        // the last other reference; a placement freed earlier gets no answer.
        std::shared_ptr<Placement> placement = notice.placement.lock();
        if (!placement) continue;
        if (notice.kind == Notice::Kind::FailedToLoad) {
            placement->onAdFailedToLoad.Invoke(kNoFill);
        } else {
            placement->onAdClosed.Invoke();
        }
    }
}

}  // namespace glintfall
