#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace glintfall {

// One ad request: a test device, or extra parameters such as "npa" = "1" for non-personalised ads.
struct AdRequest {
    std::string testDevice;
    std::map<std::string, std::string> extras;
};

// One full-screen placement of an advertising SDK. After each LoadAd exactly one of onAdLoaded or
// onAdFailedToLoad follows; after each Show, onAdOpening when an ad really appears and onAdClosed
// in every case. Notifications arrive on the main thread, in order, never from inside the call.
class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    gf::Event<> onAdLoaded;
    gf::Event<std::string> onAdFailedToLoad;  // the SDK's reason
    gf::Event<> onAdOpening;
    gf::Event<> onAdClosed;
};

// What the game needs of an advertising SDK with an interstitial format. An adapter for a real SDK
// implements this; the provider shipped here is NoFillAdService. Installed as an engine service,
// engine.AddService<IAdService>(...), so a provider gets the frame hooks to deliver its answers in.
class IAdService : public gf::EngineService {
public:
    virtual void Initialize(const std::string& applicationId) = 0;
    virtual std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace glintfall
