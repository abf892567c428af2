/*
 * Serves the game's own cards through the interstitial interface by turning each answer into a
 * queued notice. A Placement never raises an event from inside LoadAd or Show: it posts a notice
 * to the service, and OnBeginFrame later passes the due ones back to Deliver, which updates the
 * state and invokes the event. The service holds the only strong reference to the queue, so an
 * expired queue tells a placement that the service is gone.
 */
#include "services/house_ad_service.h"

#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "services/house_ad_card.h"
#include "services/services_configuration.h"

namespace glintfall {

// Needs to be owned by a shared_ptr, as CreateInterstitial arranges, because notices and the
// card's callback refer to it through weak_from_this.
class HouseAdService::Placement : public IInterstitialAd, public std::enable_shared_from_this<Placement> {
public:
    Placement(HouseAdService& service, std::weak_ptr<std::vector<Notice>> queue, float countdown, bool paying)
        : m_service(&service), m_queue(std::move(queue)), m_countdown(countdown), m_paying(paying) {}

    void LoadAd(const AdRequest&) override {
        if (m_loaded || m_showing) return;
        // The queue check comes first: m_service is a plain pointer and may be used only while the
        // queue is alive. The outcome is drawn now, though it is announced after the load delay.
        const bool fails = !m_queue.expired() && m_service->NextLoadFails();
        Post(fails ? Notice::Kind::FailedToLoad : Notice::Kind::Loaded, LoadSeconds());
    }
    bool IsLoaded() const override { return m_loaded; }
    void Show() override {
        if (m_showing) return;
        if (!m_loaded || m_queue.expired()) {
            // Nothing to show: a network closes at once, without opening.
            Post(Notice::Kind::Closed, 0.0f);
            return;
        }
        // The load is used up even if the card then closes early, so another show needs a new
        // LoadAd.
        m_loaded = false;
        if (m_paying && m_service->NextPayingClosesEarly()) {
            // Closed before its end, as a player backing out of a network's video: never opened, no reward.
            gf::Log::Info("House ads: the paying card closes before its end (house schedule)");
            Post(Notice::Kind::Closed, 0.0f);
            return;
        }
        m_showing = true;
        const auto feature = static_cast<HouseAdCard::Feature>(m_service->TakeFeature());
        // The card can outlive this placement, so its callback holds a weak reference and does
        // nothing if the placement is gone.
        std::weak_ptr<Placement> self = weak_from_this();
        HouseAdCard::Show(feature, m_countdown, [self] {
            if (auto placement = self.lock()) placement->Post(Notice::Kind::Closed, 0.0f);
        });
        Post(Notice::Kind::Opening, 0.0f);
    }

    void Deliver(Notice::Kind kind) {
        switch (kind) {
            case Notice::Kind::Loaded:
                // State changes before the event here and under Closed, so a listener can call
                // Show from onAdLoaded, or LoadAd from onAdClosed, without being turned away by
                // the old flags.
                m_loaded = true;
                onAdLoaded.Invoke();
                break;
            case Notice::Kind::FailedToLoad: onAdFailedToLoad.Invoke("house schedule: this load fails"); break;
            case Notice::Kind::Opening: onAdOpening.Invoke(); break;
            case Notice::Kind::Closed:
                m_showing = false;
                onAdClosed.Invoke();
                break;
        }
    }

private:
    float LoadSeconds() const { return m_queue.expired() ? 0.0f : m_service->settings().loadSeconds; }
    void Post(Notice::Kind kind, float delay) {
        if (m_queue.expired()) return;
        m_service->Post(weak_from_this(), kind, delay);
    }

    HouseAdService* m_service;
    std::weak_ptr<std::vector<Notice>> m_queue;
    float m_countdown;
    bool m_paying;
    bool m_loaded = false;
    bool m_showing = false;
};

void HouseAdService::Initialize(const std::string& applicationId) {
    if (!m_initialized) gf::Log::Info("Advertising: the game's own cards (" + applicationId + ")");
    m_initialized = true;
}

std::shared_ptr<IInterstitialAd> HouseAdService::CreateInterstitial(const std::string& adUnitId) {
    // A unit not listed as interstitial counts as paying: by default it gets 5 seconds instead of
    // 3, and its shows follow the payingAds schedule.
    const bool interstitial = m_settings.interstitialUnits.count(adUnitId) != 0;
    return std::make_shared<Placement>(*this, m_queue,
                                       interstitial ? m_settings.interstitialCountdown : m_settings.payingCountdown,
                                       !interstitial);
}

bool HouseAdService::NextLoadFails() {
    const HouseSchedule& schedule = ServicesConfiguration::Current().houseSchedule;
    return schedule.Next(schedule.adLoads, m_loads, "ok", "fail") == "fail";
}

bool HouseAdService::NextPayingClosesEarly() {
    const HouseSchedule& schedule = ServicesConfiguration::Current().houseSchedule;
    return schedule.Next(schedule.payingAds, m_payingShows, "end", "early") == "early";
}

int HouseAdService::TakeFeature() {
    const int feature = m_nextFeature;
    // Wraps around after the last feature: 0, 1, 2, 3, then 0 again.
    m_nextFeature = (m_nextFeature + 1) % HouseAdCard::kFeatureCount;
    return feature;
}

void HouseAdService::Post(std::weak_ptr<Placement> placement, Notice::Kind kind, float delaySeconds) {
    gf::Engine* engine = gf::Engine::Instance();
    const int64_t now = engine ? engine->time().RealTicks() : 0;
    m_queue->push_back({std::move(placement), kind, now + gf::SecondsToTicks(delaySeconds)});
}

void HouseAdService::OnBeginFrame() {
    // Answers come at the start of a frame, never from inside the call that caused them; answers
    // posted while delivering wait for the next frame.
    gf::Engine* engine = gf::Engine::Instance();
    const int64_t now = engine ? engine->time().RealTicks() : 0;
    // Due notices are moved out before any is delivered, because a listener may post and so grow
    // the queue during the loop.
    std::vector<Notice> due;
    std::vector<Notice>& queue = *m_queue;
    for (size_t i = 0; i < queue.size();) {
        if (queue[i].dueTicks <= now) {
            // The index stays put after an erase, since the next notice slides into this slot.
            // With A and C due and B not, A and C are delivered in that order and B stays queued.
            due.push_back(std::move(queue[i]));
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // A notice whose placement was released is dropped; the locked pointer keeps a live one in
    // existence until Deliver returns.
    for (const Notice& notice : due)
        if (std::shared_ptr<Placement> placement = notice.placement.lock()) placement->Deliver(notice.kind);
}

}  // namespace glintfall
