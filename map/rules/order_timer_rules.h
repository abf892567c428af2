#pragma once

#include <cstdint>
#include <string>

namespace glintfall::order_timer {

inline constexpr std::int64_t kTicksPerMs = 10000;  // date ticks are 100 ns

// Milliseconds since `startTicks`. A clock that stands behind the start counts 0, never a wrapped
// huge value: setting the clock back neither ends a wait nor, set forward again, gains time.
std::uint64_t ElapsedMs(std::int64_t nowTicks, std::int64_t startTicks);

// Seconds left of a wait of `waitMs` started at `startTicks`; negative once it is over.
double RemainingSeconds(double waitMs, std::int64_t nowTicks, std::int64_t startTicks);

// The wait is over once less than nothing is left.
inline bool IsReady(double remainingSeconds) { return remainingSeconds < 0.0; }

// "12m 34s": whole hours are dropped, minutes whole, seconds rounded to two digits (so 3 599.6 s
// reads "59m 60s" and 3 725 s reads "2m 05s").
std::string TimeText(double remainingSeconds);

// Parses the decimal text of a stored instant; 0 for text that is not one.
std::int64_t ParseTicks(const std::string& text);

}  // namespace glintfall::order_timer
