#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/ad_service.h"

namespace glintfall::testing {

// The scripted ad network: the test plays it, it records what the game asks and answers only when told to, the
// way a real SDK answers later on the main thread. `failAtOnce` answers every load with a failure
// from inside the call, as a careless SDK might.
class FakeAdService : public IAdService {
public:
    struct Placement : IInterstitialAd {
        std::string unitId;
        std::vector<AdRequest> requests;
        int shows = 0;
        bool loaded = false;
        bool failAtOnce = false;

        void LoadAd(const AdRequest& request) override {
            requests.push_back(request);
            if (failAtOnce) onAdFailedToLoad.Invoke("No fill");
        }
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++shows; }

        void Fill() {
            loaded = true;
            onAdLoaded.Invoke();
        }
        void Fail() { onAdFailedToLoad.Invoke("No fill"); }
        // The player watches it to the end, or the SDK closes it without ever showing it.
        void Watch() {
            loaded = false;
            onAdOpening.Invoke();
            onAdClosed.Invoke();
        }
        void CloseUnopened() {
            loaded = false;
            onAdClosed.Invoke();
        }
        // The two halves of a watch, for orders of notifications that interleave placements.
        void Open() { onAdOpening.Invoke(); }
        void Close() {
            loaded = false;
            onAdClosed.Invoke();
        }
    };

    void Initialize(const std::string& applicationId) override { initializedWith = applicationId; }
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override {
        auto placement = std::make_shared<Placement>();
        placement->unitId = adUnitId;
        placement->failAtOnce = failAtOnce;
        created.push_back(placement);
        return placement;
    }

    // The newest placement made for a unit.
    Placement* Latest(const std::string& unitId) const {
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            if ((*it)->unitId == unitId) return it->get();
        return nullptr;
    }
    size_t CreatedFor(const std::string& unitId) const {
        size_t n = 0;
        for (const auto& p : created) n += p->unitId == unitId;
        return n;
    }

    std::string initializedWith;
    bool failAtOnce = false;
    std::vector<std::shared_ptr<Placement>> created;
};

}  // namespace glintfall::testing
