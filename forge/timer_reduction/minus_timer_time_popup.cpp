#include "forge/timer_reduction/minus_timer_time_popup.h"

#include <algorithm>

#include "core/animated_button.h"
#include "core/base_scene.h"
#include "core/booster_offer.h"
#include "core/prefs.h"
#include "core/story_dialog.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "forge/timer_reduction/time_booster_button.h"

namespace glintfall {

IReducibleTimer* MinusTimerTimePopup::Timer() const { return m_timerOwner.Get() ? m_timer : nullptr; }

void MinusTimerTimePopup::Start() {
    Popup::Start();
    scene = parentScene.Get();
    for (TimeBoosterButton* b : {boosterButton1.Get(), boosterButton2.Get(), boosterButton3.Get()}) {
        if (!b || !b->Button()) continue;
        const TimeBoosterType type = b->Type();
        b->Button()->onClick.AddListener(this, [this, type] { TryReduceTime(type); });
    }
    UpdateButtons();
}

void MinusTimerTimePopup::Initialize(IReducibleTimer& timer, const gf::Object& owner) {
    m_timer = &timer;
    m_timerOwner = const_cast<gf::Object*>(&owner);
    StopAllRoutines();
    m_reducing = false;
    m_view = StartRoutine(View());
    if (Prefs().GetInt(firstTimePpk, 0) == 0) {
        if (BaseScene* s = parentScene.Get()) {
            s->OpenPopup<IStoryDialog>(
                IStoryDialog::kPath,
                [](IStoryDialog& story) {
                    story.SetText("minusTimerTimeTutorial");
                    story.JourneymanIconSetActive(true);
                },
                false);
        }
        Prefs().SetInt(firstTimePpk, 1);
    }
}

gf::Routine MinusTimerTimePopup::View() {
    for (;;) {
        co_await gf::EndOfFrame();
        IReducibleTimer* timer = Timer();
        if (!timer || timer->IsTimerReady()) {
            Close();
            co_return;
        }
        if (gf::Text* text = timeText.Get()) text->SetText(timer->TimeToString());
    }
}

void MinusTimerTimePopup::UpdateButtons() {
    const std::pair<TimeBoosterButton*, TimeBoosterType> buttons[] = {{boosterButton1.Get(), TimeBoosterType::Time1},
                                                                      {boosterButton2.Get(), TimeBoosterType::Time5},
                                                                      {boosterButton3.Get(), TimeBoosterType::Time10}};
    for (const auto& [button, type] : buttons)
        if (button) button->SetData(Prefs().GetInt(TimeBoosterKey(type), 0));
}

gf::Routine MinusTimerTimePopup::RefreshAtEndOfFrame() {
    co_await gf::EndOfFrame();
    UpdateButtons();
}

bool MinusTimerTimePopup::TryReduceTime(TimeBoosterType type) {
    const int t = static_cast<int>(type);
    if (t < 0 || t >= kTimeBoosterTypeCount) {
        gf::Log::Error("MinusTimerTimePopup: no time booster of type " + std::to_string(t));
        return false;
    }
    // One booster pays for one reduction: a tap while the store is busy is refused.
    if (m_reducing || IsClosing()) return true;
    const std::string key = TimeBoosterKey(type);
    const int count = Prefs().GetInt(key, 0);
    IReducibleTimer* timer = Timer();
    if (!timer || timer->IsTimerReady()) {
        // The wait is over: nothing to shorten, nothing spent.
        Close();
        return true;
    }
    if (count <= 0) {
        BaseScene* s = scene.Get();
        if (!s) return true;
        gf::WeakRef<MinusTimerTimePopup> self(this);
        s->OpenPopup<IBoosterOffer>(kBuyBoostersPath, [self, type](IBoosterOffer& offer) {
            offer.OfferTimeBooster(static_cast<int>(type));
            MinusTimerTimePopup* popup = self.Get();
            if (!popup) return;
            if (Popup* base = dynamic_cast<Popup*>(&offer))
                base->onClose.AddListener(popup, [self] {
                    if (MinusTimerTimePopup* p = self.Get()) p->StartRoutine(p->RefreshAtEndOfFrame());
                });
        });
        return true;
    }
    m_reducing = true;
    gf::WeakRef<MinusTimerTimePopup> self(this);
    const auto ms = static_cast<std::uint64_t>(TimeBoosterSeconds(type)) * 1000u;
    timer->ReduceWaitAsync(ms, [self, key](bool ok) {
        MinusTimerTimePopup* popup = self.Get();
        if (!ok) {
            // The store failed: the wait is unchanged and the booster is kept.
            if (popup) popup->m_reducing = false;
            return;
        }
        Prefs().SetInt(key, std::max(0, Prefs().GetInt(key, 0) - 1));
        if (!popup) return;
        popup->m_reducing = false;
        popup->timeBoosterApplied.Invoke();
        popup->UpdateButtons();
        if (IReducibleTimer* t = popup->Timer(); !t || t->IsTimerReady()) popup->Close();
    });
    return true;
}

}  // namespace glintfall
