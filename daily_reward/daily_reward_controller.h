#pragma once

#include "daily_reward/rules/daily_calendar.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace glintfall {

class DailyRewardPopup;

// Looks at the calendar when its scene starts and opens the daily reward popup when a cell waits:
// never on the very first run, once per calendar day, one cell further only after the current one
// was collected.
class DailyRewardController : public gf::Component {
public:
    DailyRewardDataModel data;

    void DeleteRewardData();
    // Asks the scene to open "Popups/DailyRewardPopup".
    void OpenPopup();
    // The check has run to its end (whether or not it opened the popup).
    bool Checked() const { return m_checked; }
    // Checked, and a popup it asked for has read its record (or is gone again).
    bool Settled() const;
    // Off: the controller only opens the popup when asked (the box's mailbox), no check at start.
    bool checkOnStart = true;

protected:
    void Start() override;

private:
    gf::Routine Check();
    bool m_checked = false;
    bool m_requested = false;
    bool m_opened = false;
    gf::WeakRef<DailyRewardPopup> m_popup;
};

}  // namespace glintfall
