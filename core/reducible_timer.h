#pragma once

#include <cstdint>
#include <functional>

#include "core/timer_check.h"

namespace glintfall {

// A countdown whose saved wait can be shortened (the running order's wait). The reduction finishes
// later: `done` gets false when the store failed and nothing was taken off.
class IReducibleTimer : public ITimerCheck {
public:
    virtual void ReduceWaitAsync(std::uint64_t ms, std::function<void(bool ok)> done) = 0;
};

}  // namespace glintfall

namespace gf {
class Object;
}

namespace glintfall {

// The timer-reduction popup ("Popups/MinusTimerTimePopup") as the order timer opens it. `owner` is
// the object that carries `timer`: the popup stops using the timer once the owner is gone.
class ITimerReductionPopup {
public:
    virtual ~ITimerReductionPopup() = default;
    virtual void Initialize(IReducibleTimer& timer, const gf::Object& owner) = 0;
    // Raised after each successful reduction.
    virtual gf::Event<>& TimeBoosterApplied() = 0;

    static constexpr const char* kPath = "Popups/MinusTimerTimePopup";
};

}  // namespace glintfall
