/*
 * Keeps markers in step with timers and flags held elsewhere. A pair of markers follows one
 * IdleZoneTimer through its start and ready events. A poller runs saved timers through a scratch
 * timer and reports the result as two events, which an indicator turns into showing or hiding its
 * marker; another marker follows a saved key. Listeners are connected once a source is known, so
 * the wiring may come after creation.
 */
#include "forge/external_timer.h"

#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "forge/idle_zone_timer.h"
#include "forge/journeyman_data_controller.h"

namespace glintfall {

void ExternalTimer::Awake() {
    if (timer)
        Prepare();
    else
        gf::Log::Warning("Timer is NULL!");
}

void ExternalTimer::Initialize(IdleZoneTimer* rewardTimer) {
    timer = rewardTimer;
    if (rewardTimer) Prepare();
}

void ExternalTimer::Prepare() {
    // Unlisten goes by m_listened, not by timer: Initialize has already overwritten timer when
    // this runs.
    Unlisten();
    IdleZoneTimer* t = timer.Get();
    if (!t) return;
    m_start = t->timerStartEvent.AddListener(this, [this] { ShowLook(false); });
    m_ready = t->timerReadyEvent.AddListener(this, [this] { ShowLook(true); });
    m_listened = t;
    // The events report only later changes, so the present state is read once here.
    ShowLook(t->IsTimerReady());
}

void ExternalTimer::ShowLook(bool ready) {
    if (gf::GameObject* working = onUpdateIndicator.Get()) working->SetActive(!ready);
    if (gf::GameObject* done = onReadyIndicator.Get()) done->SetActive(ready);
}

void ExternalTimer::Unlisten() {
    if (IdleZoneTimer* t = m_listened.Get()) {
        t->timerStartEvent.RemoveListener(m_start);
        t->timerReadyEvent.RemoveListener(m_ready);
    }
    m_listened.Reset();
}

void ExternalTimer::OnDestroy() { Unlisten(); }

void ExternalTimerCheck::Start() {
    if (!timer) timer = gameObject().GetComponent<IdleZoneTimer>();
    const int journeymanTime = journeymanDataController ? journeymanDataController->GetTimerTime() : 0;
    if (journeymanTime >= 0 && journeymanDataController && journeymanDataController->IdleMechanicsAvailable())
        timerAgents.emplace_back(journeymanTimerId, journeymanTime);
    StartRoutine(Poll());
}

bool ExternalTimerCheck::CheckOnce() {
    IdleZoneTimer* scratch = timer.Get();
    if (!scratch) return false;
    // One scratch timer serves the agents in turn, so the id must be set before ContinueTimer. If
    // the second of three agents is ready, the third is not visited in this pass.
    for (const ExternalTimerAgent& agent : timerAgents) {
        scratch->SetTimerId(agent.TimerId());
        scratch->ContinueTimer(static_cast<float>(agent.TimerTimeInMs()));
        if (scratch->IsTimerReady()) {
            onTimerReadyEvent.Invoke();
            return true;
        }
    }
    onTimerNotReadyEvent.Invoke();
    return false;
}

gf::Routine ExternalTimerCheck::Poll() {
    while (true) {
        CheckOnce();
        co_await gf::WaitSeconds(static_cast<float>(checkPeriodInSeconds < 1 ? 1 : checkPeriodInSeconds));
    }
}

void EventIndicator::SetSource(IIndicatorEvent& source, gf::Object& owner) {
    Event = &source;
    eventOwner = &owner;
    Listen();
}

void EventIndicator::Awake() {
    // Listening from creation rather than from Start: a source that signals in its own first Start
    // must not be missed.
    Listen();
}

void EventIndicator::Listen() {
    // Awake and SetSource both come here; whichever first finds a source connects, and the flag
    // prevents a second pair of listeners.
    if (m_listening || !Event || !eventOwner) return;
    m_ready = Event->OnReady().AddListener(this, [this] {
        if (gf::GameObject* marker = indicator.Get()) marker->SetActive(true);
    });
    m_notReady = Event->OnNotReady().AddListener(this, [this] {
        if (gf::GameObject* marker = indicator.Get()) marker->SetActive(false);
    });
    m_listening = true;
}

void EventIndicator::OnDestroy() {
    // Only our own listeners: others listening to the same source must keep working.
    if (!m_listening || !Event || !eventOwner) return;
    Event->OnReady().RemoveListener(m_ready);
    Event->OnNotReady().RemoveListener(m_notReady);
}

void Indicator::Awake() {
    if (instance && instance.Get() != this) {
        gf::Destroy(gameObject());
        return;
    }
    instance = this;
}

void Indicator::ShowIndicator() {
    Prefs().SetInt(kKey, 1);
    Refresh();
}

void Indicator::HideIndicator() {
    gf::Log::Info("Hide indicator");
    // Refresh tests only whether the key exists, so hiding must delete it; a stored 0 would still
    // show the marker.
    Prefs().DeleteKey(kKey);
    Refresh();
}

void Indicator::Refresh() {
    if (gf::GameObject* marker = portalIndicator.Get()) marker->SetActive(Prefs().HasKey(kKey));
}

}  // namespace glintfall
