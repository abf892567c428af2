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
#include <string>
#include "core/ui/popup_kit.h"
#include "core/ui_factory.h"
#include "core/ui/ui_base.h"

namespace glintfall {

namespace {

using gf::Vec2;

constexpr struct {
    Vec2 frame{640, 760};
    kit::Box clock{{0, 170}, {480, 150}};
    kit::Box clockTitle{{0, 36}, {440, 50}};
    int clockTitleFont = 30;
    kit::Box time{{0, -24}, {440, 70}};
    int timeFont = 56;
    Vec2 boosterAt[3] = {{-190, -70}, {0, -70}, {190, -70}};
    Vec2 boosterSize{160, 160};
    kit::Box icon{{0, 6}, {110, 110}};
    kit::Box caption{{0, -104}, {170, 44}};
    ui::TextStyle captionStyle{34, ui::kParchmentInk, gf::TextAnchor::MiddleCenter, true};
    kit::Box count{{52, 56}, {64, 50}};  // the stock, or a plus when there is none
    kit::Box amount{{0, 0}, {60, 44}};
    int amountFont = 28;
    Vec2 plusSize{56, 56};
} kLayout;

// Builds one booster button and wires the parts that SetData later switches. `index` counts from
// 1: it names the object and picks boosterAt[index - 1], so it must stay within 1 to 3.
TimeBoosterButton& BoosterButton(gf::GameObject& root, int index, TimeBoosterType type, const char* picture,
                                 const char* captionKey) {
    const auto& L = kLayout;
    AnimatedButton& button = ui::AddButton(root, "Booster" + std::to_string(index), "UI/ButtonRound",
                                           L.boosterAt[index - 1], L.boosterSize);
    ui::AddClickSound(button);
    gf::GameObject& object = button.gameObject();
    TimeBoosterButton& booster = object.AddComponent<TimeBoosterButton>();
    booster.type = type;
    booster.button = &button;
    ui::AddImage(object, "Icon", picture, L.icon.at, L.icon.size).raycastTarget = false;
    ui::AddLabel(object, "Caption", captionKey, L.caption.at, L.caption.size, L.captionStyle);
    // The count panel and the plus share one spot; SetData shows one and hides the other.
    gf::Image& count = kit::AddPanel(object, "Count", L.count.at, L.count.size, true);
    booster.countText = &ui::AddText(count.gameObject(), "Amount", "0", L.amount.at, L.amount.size,
                                     ui::TextStyle{L.amountFont, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    booster.countPanel = &count.gameObject();
    gf::Image& plus = ui::AddImage(object, "Plus", "UI/Plus", L.count.at, L.plusSize);
    plus.raycastTarget = false;
    booster.plusIcon = &plus.gameObject();
    return booster;
}

void BuildMinusTimerTimePopup(gf::GameObject& root) {
    const auto& L = kLayout;
    kit::Frame(root, "SpeedUpK", L.frame);
    MinusTimerTimePopup& popup = root.AddComponent<MinusTimerTimePopup>();
    ui::AddPopupSounds(popup);
    // The handler may hold `popup` by reference because the component and the close button live
    // under the same root.
    AnimatedButton& close = kit::AddCloseButton(root, L.frame, &popup, [&popup] { popup.OnCloseButtonPressed(); });
    ui::AddClickSound(close);

    gf::Image& clock = kit::AddPanel(root, "TimeLeft", L.clock.at, L.clock.size, true);
    ui::AddLabel(clock.gameObject(), "Title", "TimeLeftK", L.clockTitle.at, L.clockTitle.size,
                 ui::TextStyle{L.clockTitleFont, ui::kCream, gf::TextAnchor::MiddleCenter, true});
    popup.timeText = &ui::AddText(clock.gameObject(), "Time", "0m 00s", L.time.at, L.time.size,
                                  ui::TextStyle{L.timeFont, ui::kEmberHot, gf::TextAnchor::MiddleCenter, true});
    popup.boosterButton1 = &BoosterButton(root, 1, TimeBoosterType::Time1, "UI/TimeBooster1", "MinusOneMinuteK");
    popup.boosterButton2 = &BoosterButton(root, 2, TimeBoosterType::Time5, "UI/TimeBooster5", "MinusFiveMinutesK");
    popup.boosterButton3 = &BoosterButton(root, 3, TimeBoosterType::Time10, "UI/TimeBooster10", "MinusTenMinutesK");
}

}  // namespace

gf::Prefab MinusTimerTimePopup::Template() { return gf::Prefab{"MinusTimerTimePopup", BuildMinusTimerTimePopup}; }

// The timer is a raw pointer, so it is usable only while its owner lives. Read it through here
// rather than from m_timer, and expect null once the owner is gone.
IReducibleTimer* MinusTimerTimePopup::Timer() const { return m_timerOwner.Get() ? m_timer : nullptr; }

void MinusTimerTimePopup::Start() {
    Popup::Start();
    scene = parentScene.Get();
    for (TimeBoosterButton* b : {boosterButton1.Get(), boosterButton2.Get(), boosterButton3.Get()}) {
        if (!b || !b->Button()) continue;
        // The type is copied into the listener, so a tap does not depend on the loop's pointer.
        const TimeBoosterType type = b->Type();
        b->Button()->onClick.AddListener(this, [this, type] { TryReduceTime(type); });
    }
    UpdateButtons();
}

// Binds the popup to a timer; it can be called again for another one. `owner` must be the object
// whose lifetime covers `timer`, since Timer() judges the pointer by it.
void MinusTimerTimePopup::Initialize(IReducibleTimer& timer, const gf::Object& owner) {
    m_timer = &timer;
    m_timerOwner = const_cast<gf::Object*>(&owner);
    // Ends an earlier View before the new one starts, so two loops never write the clock; a
    // pending RefreshAtEndOfFrame goes with it.
    StopAllRoutines();
    m_reducing = false;
    m_view = StartRoutine(View());
    // The tutorial opens at most once per stored preference: the flag is set to 1 right after the
    // first pass.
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

// Waits before its first check, so the clock keeps its built text until the end of the first
// frame. The timer is fetched anew on each pass because its owner may vanish between frames.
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

// Run when the offer closes; waiting for the frame's end lets the other close handlers finish
// before the stock is read.
gf::Routine MinusTimerTimePopup::RefreshAtEndOfFrame() {
    co_await gf::EndOfFrame();
    UpdateButtons();
}

// The result tells only whether the type was valid: true also covers a refused tap, a finished
// wait and an opened offer. To learn that a booster was spent, listen to timeBoosterApplied.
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
    // Checked before the stock, so a player without boosters is not offered one for a wait that
    // has already ended.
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
            // onClose belongs to Popup, not to the offer interface, hence the cast; an offer that
            // is no Popup still opens but triggers no refresh.
            if (Popup* base = dynamic_cast<Popup*>(&offer))
                base->onClose.AddListener(popup, [self] {
                    if (MinusTimerTimePopup* p = self.Get()) p->StartRoutine(p->RefreshAtEndOfFrame());
                });
        });
        return true;
    }
    // Set before the call: if the timer answered at once, setting it afterwards would leave the
    // popup refusing every later tap.
    m_reducing = true;
    gf::WeakRef<MinusTimerTimePopup> self(this);
    // Widened to 64 bits before multiplying; 300 seconds become 300000 ms.
    const auto ms = static_cast<std::uint64_t>(TimeBoosterSeconds(type)) * 1000u;
    timer->ReduceWaitAsync(ms, [self, key](bool ok) {
        MinusTimerTimePopup* popup = self.Get();
        if (!ok) {
            // The store failed: the wait is unchanged and the booster is kept.
            if (popup) popup->m_reducing = false;
            return;
        }
        // Paid only after success, and even if the popup has gone meanwhile, because the wait was
        // shortened all the same. The stock is read again since it may have changed during the
        // request: 3 becomes 2, and 0 stays 0.
        Prefs().SetInt(key, std::max(0, Prefs().GetInt(key, 0) - 1));
        if (!popup) return;
        // Cleared before the event, so listeners see IsReducing() as false and may start another
        // reduction.
        popup->m_reducing = false;
        popup->timeBoosterApplied.Invoke();
        popup->UpdateButtons();
        // Closes at once when this booster finished the wait, without waiting for View's next
        // pass.
        if (IReducibleTimer* t = popup->Timer(); !t || t->IsTimerReady()) popup->Close();
    });
    return true;
}

}  // namespace glintfall
