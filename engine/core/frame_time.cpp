/*
 * Turns each real step into a capped, then scaled, game step.
 */
#include "engine/core/frame_time.h"

#include <algorithm>
#include <cmath>

namespace gf {

void FrameTime::Advance(int64_t realDeltaTicks) {
    realDeltaTicks = std::max<int64_t>(realDeltaTicks, 0);
    ++m_frame;
    m_realTicks += realDeltaTicks;
    // With the default cap, a 2 s stall steps 100000 ticks unless AllowNextStep granted more for
    // this one frame.
    m_unscaledDeltaTicks = std::min(realDeltaTicks, std::max(m_maxDeltaTicks, m_allowedStep));
    m_allowedStep = 0;
    m_wakeWithin = kNoWake;
    m_deltaTicks = static_cast<int64_t>(std::llround(static_cast<double>(m_unscaledDeltaTicks) * m_timeScale));
    m_gameTicks += m_deltaTicks;
}

}  // namespace gf
