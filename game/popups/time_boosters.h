#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glintfall {

// The forge's time boosters: each takes 1, 5 or 10 minutes off an order's wait.
enum class TimeBoosterType : std::int32_t { Time1, Time5, Time10 };

// What one purchase of each time booster gives and costs, indexed by TimeBoosterType.
struct TimeBoostersCostsAmounts {
    std::vector<int> timeBoosterAmount{1, 1, 1};
    std::vector<int> timeBoosterCost{40, 180, 320};

    // 0 for a type the lists do not reach.
    int Amount(TimeBoosterType type) const { return At(timeBoosterAmount, type); }
    int Cost(TimeBoosterType type) const { return At(timeBoosterCost, type); }

private:
    static int At(const std::vector<int>& list, TimeBoosterType type) {
        const auto i = static_cast<size_t>(type);
        return i < list.size() ? list[i] : 0;
    }
};

// "timeBooster1PPK", "timeBooster5PPK", "timeBooster10PPK".
inline std::string TimeBoosterKey(TimeBoosterType type) {
    switch (type) {
        case TimeBoosterType::Time1: return "timeBooster1PPK";
        case TimeBoosterType::Time5: return "timeBooster5PPK";
        case TimeBoosterType::Time10: break;
    }
    return "timeBooster10PPK";
}

}  // namespace glintfall
