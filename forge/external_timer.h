#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/timer_check.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace glintfall {

class IdleZoneTimer;
class JourneymanDataController;

// Two markers for a timer that lives elsewhere: one while it runs, one once it is over.
class ExternalTimer : public gf::Component {
public:
    gf::WeakRef<IdleZoneTimer> timer;
    gf::WeakRef<gf::GameObject> onUpdateIndicator;
    gf::WeakRef<gf::GameObject> onReadyIndicator;

    void Initialize(IdleZoneTimer* rewardTimer);

    std::string TypeName() const override { return "ExternalTimer"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Prepare();
    void Unlisten();
    void ShowLook(bool ready);
    gf::WeakRef<IdleZoneTimer> m_listened;
    gf::ConnectionId m_start = 0, m_ready = 0;
};

// A saved timer known by id and the duration its owner gives it.
class ExternalTimerAgent {
public:
    ExternalTimerAgent() = default;
    ExternalTimerAgent(int id, int timeInMs) : timerId(id), timerTimeInMs(timeInMs) {}
    int TimerId() const { return timerId; }
    int TimerTimeInMs() const { return timerTimeInMs; }

    int timerId = 0;
    int timerTimeInMs = 0;
};

// Polls saved timers by id (the machines', the journeyman's) without their owners being present and
// says whether any of them is ready. It resumes each through the IdleZoneTimer on its own object, so
// the visited timers' saved states are brought up to date as a side effect.
class ExternalTimerCheck : public gf::Component, public IIndicatorEvent {
public:
    int checkPeriodInSeconds = 1;
    std::shared_ptr<const JourneymanDataController> journeymanDataController;
    int journeymanTimerId = 0;
    std::vector<ExternalTimerAgent> timerAgents;
    gf::Event<> onTimerReadyEvent;
    gf::Event<> onTimerNotReadyEvent;
    gf::WeakRef<IdleZoneTimer> timer;

    gf::Event<>& OnReady() override { return onTimerReadyEvent; }
    gf::Event<>& OnNotReady() override { return onTimerNotReadyEvent; }

    // One pass over the agents: true when one was ready.
    bool CheckOnce();

    std::string TypeName() const override { return "ExternalTimerCheck"; }

protected:
    void Start() override;

private:
    gf::Routine Poll();
};

// Shows a marker while a source of ready / not-ready signals says ready.
class EventIndicator : public gf::Component {
public:
    IIndicatorEvent* Event = nullptr;
    gf::WeakRef<gf::Object> eventOwner;  // the component behind Event, so a gone source is not touched
    gf::WeakRef<gf::GameObject> indicator;

    void SetSource(IIndicatorEvent& source, gf::Object& owner);

    std::string TypeName() const override { return "EventIndicator"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Listen();
    bool m_listening = false;
    gf::ConnectionId m_ready = 0, m_notReady = 0;
};

// A scene-wide marker switched by the saved flag "xIndicatorKey".
class Indicator : public gf::Component {
public:
    inline static gf::WeakRef<Indicator> instance;
    gf::WeakRef<gf::GameObject> portalIndicator;

    void ShowIndicator();
    void HideIndicator();
    void Refresh();

    static constexpr const char* kKey = "xIndicatorKey";
    std::string TypeName() const override { return "Indicator"; }

protected:
    void Awake() override;
};

}  // namespace glintfall
