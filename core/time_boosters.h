#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glintfall {

// The forge's time boosters: each takes 1, 5 or 10 minutes off an order's wait.
enum class TimeBoosterType : std::int32_t { Time1, Time5, Time10 };
inline constexpr int kTimeBoosterTypeCount = 3;

// What one purchase of each time booster gives and costs, indexed by TimeBoosterType; read from
// the configuration asset "time_boosters".
struct TimeBoostersCostsAmounts {
    std::vector<int> timeBoosterAmount;
    std::vector<int> timeBoosterCost;

    // 0 for a type the lists do not reach.
    int Amount(TimeBoosterType type) const { return At(timeBoosterAmount, type); }
    int Cost(TimeBoosterType type) const { return At(timeBoosterCost, type); }

    // The shipped asset; empty lists (nothing for sale) when it cannot be read, with the reason logged.
    static const TimeBoostersCostsAmounts& Shipped();
    // Parses the asset's text; false with `error` set when a list is missing, short or negative.
    static bool Parse(const std::string& text, TimeBoostersCostsAmounts& out, std::string* error);

    static constexpr const char* kResource = "time_boosters";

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

// The seconds a booster takes off: 60, 300, 600.
inline int TimeBoosterSeconds(TimeBoosterType type) {
    switch (type) {
        case TimeBoosterType::Time1: return 60;
        case TimeBoosterType::Time5: return 300;
        case TimeBoosterType::Time10: break;
    }
    return 600;
}

}  // namespace glintfall
