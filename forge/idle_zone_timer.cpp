/*
 * Measures a timer by subtracting a saved start instant from the local clock, so no countdown has
 * to be kept running. StartTimer writes the instant and the state to the preferences, and
 * ContinueTimer reads them back and announces either ready or start. While the state is
 * InProgress, Update raises the update event and, once the time is over, the ready event. The
 * duration is not saved, so a start or resume must supply it first.
 */
#include "forge/idle_zone_timer.h"

#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "forge/rules/idle_timer_rules.h"

namespace glintfall {

namespace {

uint64_t SavedStart(int id) {
    const std::string text = Prefs().GetString(IdleZoneTimer::StartKey(id), "0");
    // Only this class writes the key; anything unreadable counts as never started.
    return gf::DateTime::FromTextUnsigned(text).value_or(0);
}

}  // namespace

uint64_t IdleZoneTimer::ElapsedMs() const {
    return idle_timer::ElapsedMilliseconds(startTimerTime, gf::Clock::Current().LocalNowTicks());
}

float IdleZoneTimer::RemainingSeconds() const { return idle_timer::RemainingSeconds(msWaitToOpen, ElapsedMs()); }

bool IdleZoneTimer::IsTimerReady() { return idle_timer::IsReady(RemainingSeconds()); }

std::string IdleZoneTimer::TimeToString() { return idle_timer::TimeToString(RemainingSeconds()); }

float IdleZoneTimer::GetTimerProgress() const { return idle_timer::Progress(msWaitToOpen, ElapsedMs()); }

bool IdleZoneTimer::IsSavedTimerReady(int id, float durationMs) {
    const uint64_t elapsed = idle_timer::ElapsedMilliseconds(SavedStart(id), gf::Clock::Current().LocalNowTicks());
    return idle_timer::IsReady(idle_timer::RemainingSeconds(durationMs, elapsed));
}

void IdleZoneTimer::SaveState() { Prefs().SetInt(StateKey(), static_cast<int>(eventState)); }

// Start listeners run before the new duration and instant are set; one that asks for the remaining
// time still gets the previous run's answer.
void IdleZoneTimer::StartTimer(float timeInMs) {
    timerStartEvent.Invoke();
    gameObject().SetActive(true);
    eventState = IdleZoneTimerState::InProgress;
    msWaitToOpen = timeInMs;
    SaveState();
    const int64_t now = gf::Clock::Current().LocalNowTicks();
    SetStartTimerTime(now > 0 ? static_cast<uint64_t>(now) : 0);
}

void IdleZoneTimer::ContinueTimer(float timeInMs) {
    gameObject().SetActive(true);
    eventState = static_cast<IdleZoneTimerState>(Prefs().GetInt(StateKey(), 0) == 1 ? 1 : 0);
    msWaitToOpen = timeInMs;
    startTimerTime = SavedStart(timerId);
    // Readiness comes from the clock, not from the saved state: a timer that was already Completed
    // raises the ready event again, and one stopped early goes back to InProgress.
    if (IsTimerReady()) {
        if (eventState == IdleZoneTimerState::InProgress) {
            eventState = IdleZoneTimerState::Completed;
            SaveState();
        }
        timerReadyEvent.Invoke();
    } else {
        eventState = IdleZoneTimerState::InProgress;
        SaveState();
        timerStartEvent.Invoke();
    }
}

// The start instant stays stored, so IsTimerReady keeps answering by the clock after a stop.
void IdleZoneTimer::StopTimer() {
    timerStoppedEvent.Invoke();
    eventState = IdleZoneTimerState::Completed;
    SaveState();
}

void IdleZoneTimer::SetStartTimerTime(uint64_t newStartTimerTime) {
    startTimerTime = newStartTimerTime;
    Prefs().SetString(StartKey(), gf::DateTime::ToText(newStartTimerTime));
}

void IdleZoneTimer::Update() {
    if (eventState != IdleZoneTimerState::InProgress) return;
    gf::Time().WakeAtNextSecondOf(RemainingSeconds());
    timerUpdateEvent.Invoke();
    if (IsTimerReady()) {
        // The saved state stays InProgress until the next start, resume or stop.
        eventState = IdleZoneTimerState::Completed;
        // The state is already Completed, so a handler that calls StartTimer keeps its InProgress.
        timerReadyEvent.Invoke();
    }
}

}  // namespace glintfall
