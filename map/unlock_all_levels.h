#pragma once

// Developer builds only (-DGLINTFALL_DEVELOPER_CONTROLS=ON).
#if GLINTFALL_DEVELOPER_CONTROLS

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace glintfall {

// Two hidden developer controls of the map: three taps within 5 s unlock every order, or grant
// 15 000 coins. Only builds configured with developer controls carry them.
class UnlockAllLevels : public gf::Component {
public:
    int counterLvls = 0;
    int counterGold = 0;

    void OnUnlock();
    void OnGold();

    static constexpr int kTapsNeeded = 3;
    static constexpr float kResetSeconds = 5.0f;
    static constexpr int kCoins = 15000;
    static constexpr int kOrders = 99;

private:
    gf::Routine ResetLater(int* counter);
};

}  // namespace glintfall

#endif  // GLINTFALL_DEVELOPER_CONTROLS
