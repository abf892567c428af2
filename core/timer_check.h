#pragma once

#include <string>

#include "engine/core/event.h"

namespace glintfall {

// A countdown a popup can show and test without knowing whose it is (an order's wait, an idle timer).
class ITimerCheck {
public:
    virtual ~ITimerCheck() = default;
    virtual bool IsTimerReady() = 0;
    virtual std::string TimeToString() = 0;
};

// A source of ready / not-ready signals for markers that show "something is waiting".
class IIndicatorEvent {
public:
    virtual ~IIndicatorEvent() = default;
    virtual gf::Event<>& OnReady() = 0;
    virtual gf::Event<>& OnNotReady() = 0;
};

}  // namespace glintfall
