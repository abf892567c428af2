#include "core/rules/progress_reset.h"

namespace glintfall {

std::vector<std::string> ProgressReset::KeysToDelete() {
    std::vector<std::string> keys;
    keys.reserve(3 * kLastLevel + 4);
    for (int i = 1; i <= kLastLevel; ++i) {
        const std::string n = std::to_string(i);
        keys.push_back("level_stars_" + n);
        keys.push_back("OrderButtonKeyxx" + n);
        // A wait started before the reset would unlock its order on the next map start by itself.
        keys.push_back("lastOpenTimeOrderTimer" + n);
    }
    keys.push_back("DayOfYear");
    keys.push_back("startTimerTime");
    // Both name an order past the progress that is left: the map would reopen a locked order's
    // popup and scroll to an order the player cannot reach.
    keys.push_back("activeOrderNumberkey");
    keys.push_back("nextOrderButtonppkeyxx");
    return keys;
}

}  // namespace glintfall
