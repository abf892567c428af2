#pragma once

#include "core/popup.h"
#include "engine/core/prefab.h"
#include "core/reducible_timer.h"
#include "core/time_boosters.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

namespace glintfall {

class BaseScene;
class TimeBoosterButton;

// Spends time boosters on the running order's wait: 1, 5 or 10 minutes off per booster. Without a
// booster of the type tapped it offers one for coins. Closes once the wait is over.
class MinusTimerTimePopup : public Popup, public ITimerReductionPopup {
public:
    // The popup as its resource "Popups/MinusTimerTimePopup" builds it.
    static gf::Prefab Template();
    gf::WeakRef<TimeBoosterButton> boosterButton1;
    gf::WeakRef<TimeBoosterButton> boosterButton2;
    gf::WeakRef<TimeBoosterButton> boosterButton3;
    gf::WeakRef<gf::Text> timeText;
    gf::Event<> timeBoosterApplied;
    gf::WeakRef<BaseScene> scene;

    static constexpr int oneMinuteInSeconds = 60;
    static constexpr int fiveMinuteInSeconds = 300;
    static constexpr int tenMinuteInSeconds = 600;
    static constexpr const char* firstTimePpk = "firstTimeMinusTimePopup";
    static constexpr const char* kBuyBoostersPath = "Popups/BuyBoostersPopup";

    void Initialize(IReducibleTimer& timer, const gf::Object& owner) override;
    gf::Event<>& TimeBoosterApplied() override { return timeBoosterApplied; }
    // False when the type is not a time booster (nothing happens then).
    bool TryReduceTime(TimeBoosterType type);
    void UpdateButtons();
    void OnCloseButtonPressed() { Close(); }

    // A reduction waits for the order store; taps meanwhile are refused.
    bool IsReducing() const { return m_reducing; }

protected:
    void Start() override;

private:
    IReducibleTimer* Timer() const;
    gf::Routine View();
    gf::Routine RefreshAtEndOfFrame();
    IReducibleTimer* m_timer = nullptr;
    gf::WeakRef<gf::Object> m_timerOwner;
    gf::RoutineHandle m_view{};
    bool m_reducing = false;
};

}  // namespace glintfall
