/*
 * Shows a timer as text or as a filled circle by listening to its events instead of polling it.
 * Initialize drops the listeners on the previous timer, keeps a weak reference to the new one and
 * subscribes; OnDestroy unsubscribes. The text view has two modes that share one label:
 * SetTimerText writes digits with the localizer off, and SetTimerTextLocalizationKey turns it on
 * again.
 */
#include "forge/idle_zone_timer_view.h"

#include "engine/core/game_object.h"
#include "forge/idle_zone_timer.h"
#include "core/ui/ui_base.h"

namespace glintfall {

void IdleZoneTimerView::Initialize(IdleZoneTimer& newTimer, bool disableReady, bool disableStop, bool updateText) {
    RemoveListeners();
    timer = &newTimer;
    disableOnReady = disableReady;
    disableOnStop = disableStop;
    _updateText = updateText;
    m_update = newTimer.timerUpdateEvent.AddListener(this, [this] { OnUpdate(); });
    // Hiding the view does not unsubscribe it, so a later start can bring it back.
    m_start = newTimer.timerStartEvent.AddListener(this, [this] { gameObject().SetActive(true); });
    m_ready = newTimer.timerReadyEvent.AddListener(this, [this] {
        if (disableOnReady) gameObject().SetActive(false);
    });
    m_stopped = newTimer.timerStoppedEvent.AddListener(this, [this] {
        if (disableOnStop) gameObject().SetActive(false);
    });
    // May stay empty when the label has no localizer; one is added when a translated key is first
    // asked for.
    if (gf::Text* text = timerText.Get()) timerTextLocalizer = text->gameObject().GetComponent<UIlocalizedText>();
}

void IdleZoneTimerView::OnUpdate() {
    if (!_updateText) return;
    if (IdleZoneTimer* t = timer.Get()) SetTimerText(t->TimeToString());
}

void IdleZoneTimerView::SetTimerText(const std::string& text) {
    // A live label would put its translation back over the digits at the next language change.
    if (UIlocalizedText* localizer = timerTextLocalizer.Get()) localizer->SetEnabled(false);
    if (gf::Text* t = timerText.Get()) t->SetText(text);
}

void IdleZoneTimerView::SetTimerTextLocalizationKey(const std::string& key) {
    gf::Text* text = timerText.Get();
    if (!text) return;
    UIlocalizedText* localizer = timerTextLocalizer.Get();
    if (!localizer) {
        localizer = &text->gameObject().AddComponent<UIlocalizedText>();
        localizer->m_Label = text;
        timerTextLocalizer = localizer;
    }
    // Needed because SetTimerText disables the localizer. The translated label lasts until the
    // next timer update writes digits.
    localizer->SetEnabled(true);
    localizer->SetKey(key);
}

void IdleZoneTimerView::RemoveListeners() {
    // If the timer is already gone there is nothing to unsubscribe from, and just the ids are
    // cleared.
    if (IdleZoneTimer* t = timer.Get()) {
        t->timerUpdateEvent.RemoveListener(m_update);
        t->timerStartEvent.RemoveListener(m_start);
        t->timerReadyEvent.RemoveListener(m_ready);
        t->timerStoppedEvent.RemoveListener(m_stopped);
    }
    m_update = m_start = m_ready = m_stopped = 0;
}

void IdleZoneTimerView::OnDestroy() { RemoveListeners(); }

void RadialIdleZoneTimerView::Initialize(IdleZoneTimer& newTimer) {
    if (IdleZoneTimer* old = timer.Get()) {
        old->timerUpdateEvent.RemoveListener(m_update);
        old->timerReadyEvent.RemoveListener(m_ready);
    }
    timer = &newTimer;
    m_update = newTimer.timerUpdateEvent.AddListener(this, [this] {
        if (IdleZoneTimer* t = timer.Get()) SetFill(t->GetTimerProgress());
    });
    m_ready = newTimer.timerReadyEvent.AddListener(this, [this] { SetFill(1.0f); });
    // Sets the first fill by hand: a finished timer sends no more updates, and the bar would keep
    // its old amount.
    SetFill(newTimer.IsTimerReady() ? 1.0f : newTimer.GetTimerProgress());
}

void RadialIdleZoneTimerView::SetFill(float amount) {
    if (gf::Image* bar = circularProgressBar.Get()) bar->fillAmount = amount;
}

void RadialIdleZoneTimerView::OnDestroy() {
    if (IdleZoneTimer* t = timer.Get()) {
        t->timerUpdateEvent.RemoveListener(m_update);
        t->timerReadyEvent.RemoveListener(m_ready);
    }
}

}  // namespace glintfall
