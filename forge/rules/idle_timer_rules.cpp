/*
 * Measures timers from their start instant and the current clock, keeping no state. Elapsed
 * milliseconds feed both the remaining seconds, which decide readiness and the displayed text, and
 * the progress fraction.
 */
#include "forge/rules/idle_timer_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace glintfall::idle_timer {

uint64_t ElapsedMilliseconds(uint64_t startTicks, int64_t nowTicks) {
    // Tested before the cast, since a negative reading would turn into a huge unsigned number.
    if (nowTicks <= 0) return 0;
    const auto now = static_cast<uint64_t>(nowTicks);
    // Keeps the unsigned subtraction below from wrapping.
    if (startTicks >= now) return 0;
    return (now - startTicks) / static_cast<uint64_t>(kTicksPerMillisecond);
}

float RemainingSeconds(float durationMs, uint64_t elapsedMs) {
    const auto elapsed = static_cast<float>(static_cast<double>(elapsedMs));
    return (durationMs - elapsed) / 1000.0f;
}

bool IsReady(float remainingSeconds) { return remainingSeconds < 0.0f; }

std::string TimeToString(float remainingSeconds) {
    float r = remainingSeconds;
    // Far beyond any real duration the cast below would be undefined; such a timer reads as ready.
    if (!std::isfinite(r) || std::fabs(r) > 2.0e9f) r = 0.0f;
    // For 3725 s: 1 hour, leaving 125 s, then 2 minutes and 5 seconds, giving "1h 2m 05s".
    const auto whole = static_cast<int32_t>(r);
    const int32_t hours = whole / 3600;
    std::string text;
    char buffer[32];
    if (whole >= 3600) {
        std::snprintf(buffer, sizeof buffer, "%dh ", hours);
        text += buffer;
    }
    r -= static_cast<float>(hours) * 3600.0f;
    const int32_t minutes = static_cast<int32_t>(r) / 60;
    std::snprintf(buffer, sizeof buffer, "%dm ", minutes);
    text += buffer;
    const float seconds = std::fmod(r, 60.0f);
    // "00": at least two digits, halves rounded away from zero.
    const long rounded = std::lround(seconds);
    if (rounded < 0)
        std::snprintf(buffer, sizeof buffer, "-%02lds", -rounded);
    else
        std::snprintf(buffer, sizeof buffer, "%02lds", rounded);
    text += buffer;
    return text;
}

float Progress(float durationMs, uint64_t elapsedMs) {
    // Avoids dividing by zero or nearly zero.
    if (std::fabs(durationMs) < 0.01f) return 1.0f;
    const auto elapsed = static_cast<float>(static_cast<double>(elapsedMs));
    // 1500 ms of 6000 ms give 0.25; an overdue run stays at 1.
    return std::clamp(elapsed / durationMs, 0.0f, 1.0f);
}

}  // namespace glintfall::idle_timer
