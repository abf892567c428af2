#pragma once

#include <cstdint>
#include <string>

#include "core/timer_check.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace glintfall {

enum class IdleZoneTimerState : std::int32_t { Completed = 0, InProgress = 1 };

// A wall-clock timer saved as its start instant and state ("<id>StartTimerTime", "<id>state"), so it
// goes on while the game is closed. Every question is answered against the device clock; the
// duration is the owner's and is passed again on each start or resume. Components with one id share
// one saved timer.
class IdleZoneTimer : public gf::Component, public ITimerCheck {
public:
    gf::Event<> timerReadyEvent;
    gf::Event<> timerStartEvent;
    gf::Event<> timerUpdateEvent;
    gf::Event<> timerStoppedEvent;
    IdleZoneTimerState eventState = IdleZoneTimerState::Completed;
    int timerId = 0;
    float msWaitToOpen = 0.0f;
    uint64_t startTimerTime = 0;

    int TimerId() const { return timerId; }
    void SetTimerId(int id) { timerId = id; }

    bool IsTimerReady() override;
    std::string TimeToString() override;
    float GetTimerProgress() const;
    float RemainingSeconds() const;

    void StartTimer(float timeInMs);
    void ContinueTimer(float timeInMs);
    void StopTimer();
    void SetStartTimerTime(uint64_t newStartTimerTime);

    std::string StartKey() const { return StartKey(timerId); }
    std::string StateKey() const { return StateKey(timerId); }
    static std::string StartKey(int id) { return std::to_string(id) + "StartTimerTime"; }
    static std::string StateKey(int id) { return std::to_string(id) + "state"; }

    // Whether the saved timer `id` with `durationMs` is over, read straight from the store.
    static bool IsSavedTimerReady(int id, float durationMs);

    std::string TypeName() const override { return "IdleZoneTimer"; }

protected:
    void Update() override;

private:
    void SaveState();
    uint64_t ElapsedMs() const;
};

}  // namespace glintfall
