#pragma once

#include <cstdint>
#include <string>

namespace glintfall {

// The arithmetic of the forge's wall-clock timers, without the engine. A timer keeps only the
// instant it was started (date ticks, 100 ns since 0001-01-01, device local time) and is measured
// against the clock whenever asked.
//
// Contract:
// - A start of 0 means "never started": the elapsed time is the whole clock reading, so the timer
//   is ready at once.
// - A start later than now (the clock was set back) counts as no time at all. It never wraps into
//   a huge span that would finish every timer at once.
// - Ready means strictly less than zero seconds left: a duration equal to the elapsed time is not.
namespace idle_timer {

constexpr int64_t kTicksPerMillisecond = 10'000;

// Whole milliseconds since `startTicks`, truncated; 0 while the start lies in the future.
uint64_t ElapsedMilliseconds(uint64_t startTicks, int64_t nowTicks);

// Seconds left of a run of `durationMs` that has been going for `elapsedMs`; negative once over.
float RemainingSeconds(float durationMs, uint64_t elapsedMs);

bool IsReady(float remainingSeconds);

// "1h 2m 05s", "0m 42s": hours only from one hour left, minutes always, seconds rounded to two
// digits (so 59.6 s reads "0m 60s"). Negative times read as their parts below zero would.
std::string TimeToString(float remainingSeconds);

// Fraction of the run done, 0..1; a run shorter than 0.01 ms counts as done.
float Progress(float durationMs, uint64_t elapsedMs);

}  // namespace idle_timer
}  // namespace glintfall
