#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glintfall {

// The ordered item; selects the order's icon ("Orders/" + its name).
enum class OrderType : std::int32_t {
    diademma, instrumenty, magMedalyon, runicheskiyMedalyon, obereg, obereg2, ojerelie1, ojerelie2, ring1,
    ring2, ring3, svadebnoeKolco, shit1, shit2, shit3, shit4, stoloviyNabor, topor, guardiansword,
    paladinsword, ImperatorSword, Flamelordsword, evillichsword, poorstaff, priststaff, magestaff, darkstaff
};
inline constexpr int kOrderTypeCount = 27;
const char* OrderTypeName(OrderType type);
std::optional<OrderType> OrderTypeFromName(std::string_view name);

// Size of the reward picture.
enum class CoinsRewardType : std::int32_t { low, med, big };

// The story stages kept in "CurrentStoryStage".
enum class StagesOfHistory : std::int32_t { FamilyHome, Village, Town, Capital };
inline constexpr int kLastStoryStage = 3;

// Coins for an order average of one, two and three stars.
struct OrderRewards {
    int oneStar = 0;
    int twoStar = 0;
    int threeStar = 0;
};

struct OrderReward {
    int coins = 0;
    CoinsRewardType type = CoinsRewardType::low;
};

// The arithmetic of an order's stars and reward, on the stars of its levels in list order. Order
// stars are the "level_stars_" values (best since the last payment), shown stars the
// "trueLevelStarskey" values.
namespace order_rules {

// Nearest whole number, halves to the even neighbour (1.5 -> 2, 2.5 -> 2).
int RoundHalfEven(double value);

// The rounded average of the order stars; 0 for an order without levels.
int Calc(const std::vector<int>& orderStars);
// The same over the shown stars: the stars on the order button.
int CalcTrueMidle(const std::vector<int>& shownStars);
// Every level has order stars above 0.
bool AllOrderPartsCompleted(const std::vector<int>& orderStars);
// The rounded average reaches the wall and every level has been won.
bool IsStarWallCompleted(const std::vector<int>& orderStars, int minStarsNumber);
// Every level has three order stars.
bool IsThreeStarsReward(const std::vector<int>& orderStars);

// The coins and picture size for order stars c.
OrderReward RewardFor(int stars, const OrderRewards& rewards);
// A repeated payment of the same order pays half (integer division).
int Payout(int reward, bool paidBefore);

}  // namespace order_rules
}  // namespace glintfall
