/*
 * Runs an order's countdown from two saved values: the start time in the preferences and the
 * length of the wait in the order data store. StartTimer begins a new wait, while SetTime reads
 * the length through the button and hands it to ContinueTimer, which keeps the saved start. Tick
 * then shows the time left and, once it is over, tells the button and hides the countdown. While
 * the length is being read the timer neither ticks nor counts as ready. The reduction popup
 * shortens the stored wait, and the timer picks that up through SetTime.
 */
#include "map/order_timer.h"

#include "core/popup.h"
#include "core/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/clock.h"
#include "engine/util/log.h"
#include "map/level_scene.h"
#include "map/map_keys.h"
#include "map/order_data_controller.h"
#include "map/order_manager.h"
#include "map/rules/order_timer_rules.h"
#include "map/start_order_button.h"

namespace glintfall {

namespace {

// Start and remaining time both use this local clock, so the two values can be compared.
std::int64_t Now() { return gf::Clock::Current().LocalNowTicks(); }

}  // namespace

StartOrderButton* OrderTimer::Button() const { return gameObject().GetComponentInParent<StartOrderButton>(); }

void OrderTimer::OnEnable() {
    // The id is part of the preference keys, so it has to be set before Start looks them up.
    if (StartOrderButton* button = Button()) timerId = button->orderNumber;
}

void OrderTimer::Start() {
    const std::string started = map_keys::With(map_keys::kLastOpenTime, timerId);
    const std::string open = map_keys::With(map_keys::kOrderButton, timerId);
    // A saved start without the order's button key means the wait had begun and is still open, so
    // it is resumed.
    if (Prefs().HasKey(started) && !Prefs().HasKey(open)) {
        gf::Log::Info("Button timer " + std::to_string(timerId) + " set time");
        SetTime();
    }
}

// Begins a wait from now. Clearing `oneTime` lets the end be announced again, and clearing
// `m_reading` lets Tick run at once.
void OrderTimer::StartTimer(double timeInMs) {
    if (gf::GameObject* shown = timerObject.Get()) shown->SetActive(true);
    if (gf::Text* text = timerText.Get()) text->color = normalColor;
    msWaitToOpen = timeInMs;
    importantStyle = false;
    oneTime = false;
    m_reading = false;
    lastClicked = std::max<std::int64_t>(0, Now());
    Prefs().SetString(map_keys::With(map_keys::kLastOpenTime, timerId), std::to_string(lastClicked));
}

void OrderTimer::SetTime() {
    StartOrderButton* button = Button();
    if (!button) return;
    // Set before the request, so that a reply arriving immediately still clears it; set
    // afterwards, it would stay on and block the timer.
    m_reading = true;
    gf::WeakRef<OrderTimer> self(this);
    button->GetTimerTime([self](std::optional<std::uint64_t> ms) {
        OrderTimer* timer = self.Get();
        if (!timer) return;
        timer->m_reading = false;
        // A store error ends the resume; the next map start reads the wait again.
        if (!ms) return;
        timer->ContinueTimer(static_cast<double>(*ms));
    });
    if (gf::GameObject* shown = timerObject.Get()) shown->SetActive(true);
}

// Unlike StartTimer this leaves `lastClicked` in the preferences and `oneTime` alone: a resumed or
// shortened wait still counts from its first start.
void OrderTimer::ContinueTimer(double timeInMs) {
    if (gf::GameObject* shown = timerObject.Get()) shown->SetActive(true);
    if (gf::Text* text = timerText.Get()) text->color = normalColor;
    msWaitToOpen = timeInMs;
    // Goes with the colour reset above; left at true, Tick would not paint the last minute in the
    // important colour again.
    importantStyle = false;
    lastClicked = order_timer::ParseTicks(Prefs().GetString(map_keys::With(map_keys::kLastOpenTime, timerId), "0"));
}

// Hiding the object is what stops the countdown, since Tick returns for a hidden one. The saved
// start stays.
void OrderTimer::StopTimer() {
    if (gf::GameObject* shown = timerObject.Get()) shown->SetActive(false);
}

double OrderTimer::Remaining() const { return order_timer::RemainingSeconds(msWaitToOpen, Now(), lastClicked); }

// During a read the old length still stands in `msWaitToOpen`, so its result must not count.
bool OrderTimer::IsTimerReady() { return !m_reading && order_timer::IsReady(Remaining()); }

std::string OrderTimer::TimeToString() { return order_timer::TimeText(Remaining()); }

void OrderTimer::Update() { Tick(); }

void OrderTimer::Tick() {
    gf::GameObject* shown = timerObject.Get();
    // Tests the object's own switch and not the hierarchy, because OrderManager ticks timers whose
    // parents are switched off.
    if (!shown || !shown->ActiveSelf() || m_reading) return;
    const double remaining = Remaining();
    if (order_timer::IsReady(remaining)) {
        if (Prefs().HasKey(map_keys::With(map_keys::kLastOpenTime, timerId)) && !oneTime) {
            gf::Log::Info(std::to_string(timerId) + " order button timer riched");
            // Set before the call, so a tick that happens inside TimerReached cannot announce the
            // end a second time.
            oneTime = true;
            if (StartOrderButton* button = Button()) button->TimerReached();
        }
        shown->SetActive(false);
        return;
    }
    gf::Time().WakeAtNextSecondOf(remaining);
    gf::Text* text = timerText.Get();
    if (!text) return;
    // With the limit at 60, exactly 60 seconds left keeps the normal colour and 59.9 changes it.
    // The flag limits the change to once per countdown.
    if (remaining < sImportantStyle && !importantStyle) {
        text->color = importantColor;
        importantStyle = true;
    }
    text->SetText(order_timer::TimeText(remaining));
}

void OrderTimer::OnTimerPressed() {
    LevelScene* scene = OrderManager::Instance().LevelSceneScript();
    if (!scene) return;
    gf::WeakRef<OrderTimer> self(this);
    scene->OpenPopup<ITimerReductionPopup>(ITimerReductionPopup::kPath, [self](ITimerReductionPopup& popup) {
        OrderTimer* timer = self.Get();
        if (!timer) return;
        popup.Initialize(*timer, *timer);
        // The booster changes the stored wait, not this object, so the length is read again here
        // and also when the popup closes.
        popup.TimeBoosterApplied().AddListener(timer, [self] {
            if (OrderTimer* t = self.Get()) t->SetTime();
        });
        // onClose belongs to Popup, not to the interface; a popup of another base simply gets no
        // close listener.
        if (Popup* base = dynamic_cast<Popup*>(&popup))
            base->onClose.AddListener(timer, [self] {
                if (OrderTimer* t = self.Get()) t->SetTime();
            });
    });
}

void OrderTimer::ReduceWaitAsync(std::uint64_t ms, std::function<void(bool ok)> done) {
    OrderDataController& store = OrderDataController::Instance();
    gf::WeakRef<OrderDataController> storeRef(store);
    // Loading first makes Reduce work on the saved record. `done` gets true only after the save
    // has succeeded, and the countdown on screen changes with the next SetTime.
    store.LoadCurrentOrderDataAsync([storeRef, ms, done](const std::string& error) {
        OrderDataController* s = storeRef.Get();
        if (!error.empty() || !s || !s->OrderData) {
            if (!s || !s->OrderData) gf::Log::Error("No order wait to shorten");
            if (done) done(false);
            return;
        }
        // Stops at 0: taking 900000 ms off a wait of 600000 leaves 0, not a wrapped unsigned
        // number.
        s->OrderData->Reduce(ms);
        s->SaveCurrentOrderDataModelAsync([done](const std::string& saveError) {
            if (done) done(saveError.empty());
        });
    });
}

}  // namespace glintfall
