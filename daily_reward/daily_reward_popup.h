#pragma once

#include <vector>

#include "core/animated_button.h"
#include "engine/core/prefab.h"
#include "core/popup.h"
#include "daily_reward/daily_reward_cell.h"
#include "daily_reward/rules/daily_calendar.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace glintfall {

// The calendar: one cell per day, the current one framed, and the button that collects its coins.
class DailyRewardPopup : public Popup {
public:
    // The popup as its resource "Popups/DailyRewardPopup" builds it.
    static gf::Prefab Template();
    int maxDay = 7;
    std::vector<gf::WeakRef<DailyRewardCell>> cells;
    std::vector<int> rewards;
    gf::WeakRef<AnimatedButton> getRewardButton;
    // Shown once today's cell has been collected.
    gf::WeakRef<gf::GameObject> comeBackText;

    DailyRewardDataModel data;
    int dayOfReward = 0;
    bool canReceive = true;

    void GetRewardButtonClickHandler();
    // The record is read and the cells are drawn.
    bool Ready() const { return m_ready; }
    // A collection is being paid and saved; the popup closes when it is done.
    bool Busy() const { return m_collecting; }

protected:
    void Start() override;

private:
    gf::Routine Open();
    gf::Routine Collect();
    void ShowCells();
    void SetButton(bool on);

    bool m_ready = false;
    bool m_collecting = false;
};

// The coins of each day of a new calendar: a week that rises to a big last day.
const std::vector<int>& DailyRewardCoins();

}  // namespace glintfall
