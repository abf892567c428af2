/*
 * Does the arithmetic of a wait from two tick instants and formats or parses its values, without
 * reading a clock itself.
 */
#include "map/rules/order_timer_rules.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace glintfall::order_timer {

std::uint64_t ElapsedMs(std::int64_t nowTicks, std::int64_t startTicks) {
    if (nowTicks <= startTicks) return 0;
    return static_cast<std::uint64_t>(nowTicks - startTicks) / static_cast<std::uint64_t>(kTicksPerMs);
}

double RemainingSeconds(double waitMs, std::int64_t nowTicks, std::int64_t startTicks) {
    // The subtraction is done in doubles so that an overrun goes below zero, which IsReady depends
    // on: a 5000 ms wait after 6000 ms gives -1.0.
    return (waitMs - static_cast<double>(ElapsedMs(nowTicks, startTicks))) / 1000.0;
}

std::string TimeText(double remainingSeconds) {
    const double hours = std::trunc(remainingSeconds / 3600.0);
    const double r = remainingSeconds - hours * 3600.0;
    const long long minutes = static_cast<long long>(std::trunc(r / 60.0));
    const long long seconds = std::llround(std::fmod(r, 60.0));
    char text[48];
    std::snprintf(text, sizeof text, "%lldm %02llds", minutes, seconds);
    return text;
}

std::int64_t ParseTicks(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, so "123x" gives 0 and not 123.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
    // A larger value would turn negative in the signed result.
    if (value > static_cast<std::uint64_t>(INT64_MAX)) return 0;
    return static_cast<std::int64_t>(value);
}

}  // namespace glintfall::order_timer
