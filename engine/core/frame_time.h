#pragma once

#include <cstdint>
#include <limits>

namespace gf {

constexpr int64_t kTicksPerSecond = 1'000'000;  // frame-time ticks are microseconds
constexpr int64_t kNoWake = std::numeric_limits<int64_t>::max();  // nothing will change by itself

inline int64_t SecondsToTicks(double seconds) { return static_cast<int64_t>(seconds * kTicksPerSecond + (seconds >= 0 ? 0.5 : -0.5)); }
inline double TicksToSeconds(int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }

// Game and real time of the running frame loop. Game time is scaled and its step is capped, so a
// long stall (a return from the background) does not make the board jump.
class FrameTime {
public:
    void Advance(int64_t realDeltaTicks);

    uint64_t FrameCount() const { return m_frame; }
    int64_t GameTicks() const { return m_gameTicks; }
    int64_t RealTicks() const { return m_realTicks; }
    float DeltaTime() const { return static_cast<float>(TicksToSeconds(m_deltaTicks)); }
    float UnscaledDeltaTime() const { return static_cast<float>(TicksToSeconds(m_unscaledDeltaTicks)); }
    float Time() const { return static_cast<float>(TicksToSeconds(m_gameTicks)); }
    float RealTime() const { return static_cast<float>(TicksToSeconds(m_realTicks)); }

    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    int64_t MaxDeltaTicks() const { return m_maxDeltaTicks; }
    void SetMaxDeltaSeconds(double seconds) { m_maxDeltaTicks = SecondsToTicks(seconds); }
    int TargetFrameRate() const { return m_targetFps; }
    void SetTargetFrameRate(int fps) { m_targetFps = fps; }

    // Something on screen will change `realTicks` from now without any input (a countdown's next
    // second): a loop that waits while the picture is still wakes by then. Asked afresh every frame.
    void WakeWithin(int64_t realTicks) {
        if (realTicks < m_wakeWithin) m_wakeWithin = realTicks < 0 ? 0 : realTicks;
    }
    int64_t WakeRequested() const { return m_wakeWithin; }
    // The same for game seconds; never while game time stands still.
    void WakeWithinGameSeconds(double seconds) {
        if (m_timeScale > 0) WakeWithin(SecondsToTicks(seconds / m_timeScale));
    }
    // A countdown of `remainingSeconds` shows whole seconds: wake just after it crosses the next one.
    void WakeAtNextSecondOf(double remainingSeconds) {
        if (remainingSeconds <= 0) return;
        const double toNext = remainingSeconds - static_cast<double>(static_cast<int64_t>(remainingSeconds));
        WakeWithin(SecondsToTicks((toNext > 0 ? toNext : 1.0) + 0.001));
    }
    // The next step may be this long in game time too: the loop chose to wait that long while
    // nothing moved, which is no stall to hide.
    void AllowNextStep(int64_t realTicks) { m_allowedStep = realTicks; }

private:
    uint64_t m_frame = 0;
    int64_t m_gameTicks = 0;
    int64_t m_realTicks = 0;
    int64_t m_deltaTicks = 0;
    int64_t m_unscaledDeltaTicks = 0;
    int64_t m_maxDeltaTicks = SecondsToTicks(0.1);
    float m_timeScale = 1.0f;
    int m_targetFps = 60;
    int64_t m_wakeWithin = kNoWake;
    int64_t m_allowedStep = 0;
};

}  // namespace gf
