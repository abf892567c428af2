#include "engine/app/idle_wait.h"

#include <algorithm>

#include "engine/core/frame_time.h"

namespace gf {

IdleWait::Decision IdleWait::Next(bool still, int64_t budget, int64_t spent, int64_t nextWake) {
    if (!still) {
        if (spent >= budget) return {};
        return {Kind::Sleep, budget - spent};
    }
    if (nextWake == kNoWake) return {Kind::OnlyForInput, 0};
    // Waking sooner than the next frame would be due shows nothing sooner.
    const int64_t until = std::max(nextWake == 0 ? kPollMicros : nextWake, budget);
    if (spent >= until) return {};
    return {Kind::UntilInput, until - spent};
}

}  // namespace gf
