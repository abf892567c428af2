/*
 * Reduces the star counts of an order's levels to one rounded average and derives the rest from
 * it: whether the star wall is met, which reward tier applies and how much is paid. The functions
 * keep no state, so the caller's choice of star list decides what a result means.
 */
#include "map/rules/order_rules.h"

#include <array>
#include <cmath>

namespace glintfall {

namespace {

// Indexed by the enum's value, so the names must stand in OrderType's order; a list that is too
// short would still compile and leave null entries.
constexpr std::array<const char*, kOrderTypeCount> kNames{
    "diademma", "instrumenty", "magMedalyon", "runicheskiyMedalyon", "obereg", "obereg2", "ojerelie1",
    "ojerelie2", "ring1", "ring2", "ring3", "svadebnoeKolco", "shit1", "shit2", "shit3", "shit4",
    "stoloviyNabor", "topor", "guardiansword", "paladinsword", "ImperatorSword", "Flamelordsword",
    "evillichsword", "poorstaff", "priststaff", "magestaff", "darkstaff"};

double Average(const std::vector<int>& stars) {
    if (stars.empty()) return 0.0;
    double sum = 0.0;
    for (int s : stars) sum += s;
    return sum / static_cast<double>(stars.size());
}

}  // namespace

const char* OrderTypeName(OrderType type) {
    const auto i = static_cast<std::size_t>(type);
    // A negative value becomes huge as an unsigned index, so it takes the fallback too.
    return i < kNames.size() ? kNames[i] : "diademma";
}

std::optional<OrderType> OrderTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<OrderType>(i);
    return std::nullopt;
}

namespace order_rules {

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

int Calc(const std::vector<int>& orderStars) { return RoundHalfEven(Average(orderStars)); }

int CalcTrueMidle(const std::vector<int>& shownStars) { return RoundHalfEven(Average(shownStars)); }

bool AllOrderPartsCompleted(const std::vector<int>& orderStars) {
    for (int s : orderStars)
        if (s <= 0) return false;
    return true;
}

bool IsStarWallCompleted(const std::vector<int>& orderStars, int minStarsNumber) {
    // Both tests are needed: stars 3, 3, 0 average 2 and reach a wall of 2, yet the third level is
    // not won.
    return Calc(orderStars) >= minStarsNumber && AllOrderPartsCompleted(orderStars);
}

bool IsThreeStarsReward(const std::vector<int>& orderStars) {
    // Without this an order with no levels would pass the loop and count as perfect.
    if (orderStars.empty()) return false;
    for (int s : orderStars)
        if (s != 3) return false;
    return true;
}

OrderReward RewardFor(int stars, const OrderRewards& rewards) {
    if (stars >= 3) return {rewards.threeStar, CoinsRewardType::big};
    if (stars == 2) return {rewards.twoStar, CoinsRewardType::med};
    if (stars == 1) return {rewards.oneStar, CoinsRewardType::low};
    return {0, CoinsRewardType::low};
}

int Payout(int reward, bool paidBefore) { return paidBefore ? reward / 2 : reward; }

}  // namespace order_rules
}  // namespace glintfall
