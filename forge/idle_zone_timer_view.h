#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace glintfall {

class IdleZoneTimer;
class UIlocalizedText;

// The time left of a timer as text; shows itself when the timer starts and, as asked, hides when it
// is ready or stopped. The owner may put a translated label in place of the time.
class IdleZoneTimerView : public gf::Component {
public:
    gf::WeakRef<gf::Text> timerText;
    gf::WeakRef<UIlocalizedText> timerTextLocalizer;
    gf::WeakRef<IdleZoneTimer> timer;
    bool disableOnReady = true;
    bool disableOnStop = true;
    bool _updateText = true;

    void Initialize(IdleZoneTimer& newTimer, bool disableOnReady = true, bool disableOnStop = true,
                    bool updateText = true);
    void SetTimerText(const std::string& text);
    void SetTimerTextLocalizationKey(const std::string& key);

    std::string TypeName() const override { return "IdleZoneTimerView"; }

protected:
    void OnDestroy() override;

private:
    void RemoveListeners();
    void OnUpdate();
    gf::ConnectionId m_update = 0, m_start = 0, m_ready = 0, m_stopped = 0;
};

// A circular bar filled with the timer's progress.
class RadialIdleZoneTimerView : public gf::Component {
public:
    gf::WeakRef<gf::Image> circularProgressBar;
    gf::WeakRef<IdleZoneTimer> timer;

    void Initialize(IdleZoneTimer& newTimer);

    std::string TypeName() const override { return "RadialIdleZoneTimerView"; }

protected:
    void OnDestroy() override;

private:
    void SetFill(float amount);
    gf::ConnectionId m_update = 0, m_ready = 0;
};

}  // namespace glintfall
