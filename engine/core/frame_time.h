#pragma once

#include <cstdint>

namespace gf {

constexpr int64_t kTicksPerSecond = 1'000'000;  // frame-time ticks are microseconds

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

private:
    uint64_t m_frame = 0;
    int64_t m_gameTicks = 0;
    int64_t m_realTicks = 0;
    int64_t m_deltaTicks = 0;
    int64_t m_unscaledDeltaTicks = 0;
    int64_t m_maxDeltaTicks = SecondsToTicks(0.1);
    float m_timeScale = 1.0f;
    int m_targetFps = 60;
};

}  // namespace gf
