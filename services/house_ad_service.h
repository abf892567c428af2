#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "services/ad_service.h"

namespace glintfall {

// The default advertising provider: the game's own cards about its features (HouseAdCard), served
// like a network's interstitials. A load answers "loaded" after a short pause; a show puts a card up
// and answers "opening" the next frame and "closed" when the player closes it. Interstitial units
// can be closed after a short countdown, the paying units after a longer one.
class HouseAdService : public IAdService {
public:
    struct Settings {
        float loadSeconds = 0.5f;
        float payingCountdown = 5.0f;
        float interstitialCountdown = 3.0f;
        std::set<std::string> interstitialUnits;  // the rest count as paying
    };

    explicit HouseAdService(Settings settings) : m_settings(std::move(settings)) {}

    void Initialize(const std::string& applicationId) override;
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

    void OnBeginFrame() override;

    // The next card's feature; cards take turns.
    int NextFeature() const { return m_nextFeature; }
    const Settings& settings() const { return m_settings; }

    class Placement;
    struct Notice {
        std::weak_ptr<Placement> placement;
        enum class Kind { Loaded, FailedToLoad, Opening, Closed } kind;
        int64_t dueTicks = 0;
    };

private:
    friend class Placement;
    void Post(std::weak_ptr<Placement> placement, Notice::Kind kind, float delaySeconds);
    int TakeFeature();
    // The next outcomes of the house schedule (see HouseSchedule).
    bool NextLoadFails();
    bool NextPayingClosesEarly();
    size_t m_loads = 0;
    size_t m_payingShows = 0;

    Settings m_settings;
    // Shared with the placements, which may outlive the service at teardown.
    std::shared_ptr<std::vector<Notice>> m_queue = std::make_shared<std::vector<Notice>>();
    bool m_initialized = false;
    int m_nextFeature = 0;
};

}  // namespace glintfall
