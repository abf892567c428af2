/*
 * Switches a cell between its collected and waiting looks; diasableAll hides both, and missing
 * objects are skipped.
 */
#include "daily_reward/daily_reward_cell.h"

namespace glintfall {

void DailyRewardCell::SetRecdStatus(bool recd, bool diasableAll) {
    if (gf::GameObject* done = recdObj.Get()) done->SetActive(recd && !diasableAll);
    if (gf::GameObject* waiting = notRecdObj.Get()) waiting->SetActive(!recd && !diasableAll);
}

}  // namespace glintfall
