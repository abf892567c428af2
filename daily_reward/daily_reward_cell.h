#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace glintfall {

// One day of the calendar: its coins, the frame of the current day and the collected or waiting look.
class DailyRewardCell : public gf::Component {
public:
    gf::WeakRef<gf::GameObject> highlitingObject;
    gf::WeakRef<gf::Text> moneyCountText;
    gf::WeakRef<gf::GameObject> recdObj;
    gf::WeakRef<gf::GameObject> notRecdObj;

    gf::Text* MoneyCountText() const { return moneyCountText.Get(); }
    void SetRecdStatus(bool recd = false, bool diasableAll = false);
};

}  // namespace glintfall
