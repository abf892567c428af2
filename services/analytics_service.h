#pragma once

#include <string>

namespace glintfall {

// What the game needs of an analytics SDK: start it once, then send design events by name.
// An adapter for a real SDK implements this; the shipped provider is LocalAnalyticsService.
// Installed as an engine service: engine.AddService<IAnalyticsService>(...).
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SendDesignEvent(const std::string& eventName) = 0;
};

}  // namespace glintfall
