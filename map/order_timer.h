#pragma once

#include <cstdint>
#include <string>

#include "core/reducible_timer.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace glintfall {

class StartOrderButton;

// The countdown of an order's wait, on the wall clock: its start is saved, so it runs on while the
// game is closed. When it ends the order unlocks; a tap on it opens the timer reduction.
class OrderTimer : public gf::Component, public IReducibleTimer {
public:
    gf::WeakRef<gf::Text> timerText;
    gf::Color normalColor = gf::Color::White();
    gf::Color importantColor = gf::Color::Hex(0xff7a1a);
    int sImportantStyle = 60;
    int timerId = 0;
    gf::WeakRef<gf::GameObject> timerObject;
    bool oneTime = false;
    double msWaitToOpen = 0.0;
    std::int64_t lastClicked = 0;
    bool importantStyle = false;
    static constexpr const char* lastOpenKey = "lastOpenTimeOrderTimer";

    void StartTimer(double timeInMs);
    void ContinueTimer(double timeInMs);
    void SetTime();
    void StopTimer();
    bool IsTimerReady() override;
    std::string TimeToString() override;
    void OnTimerPressed();
    void ReduceWaitAsync(std::uint64_t ms, std::function<void(bool ok)> done) override;

    // The per-frame check; the order manager runs it for timers whose stretch of the map is switched off.
    void Tick();

    // While a resumed wait is being read, the timer is not finished.
    bool IsReadingWait() const { return m_reading; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    double Remaining() const;
    StartOrderButton* Button() const;
    bool m_reading = false;
};

}  // namespace glintfall
