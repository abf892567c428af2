/*
 * Holds the journeyman's reward rules apart from any scene: which rewards a level opens, how long
 * a search lasts, where a reward is stored and how a pending one is saved. Levels limit the draw
 * to the front of the rewards pool, so the order of the pool is part of the balance. Lookups
 * answer out-of-range requests with an empty result or a fallback, while Validate lists the
 * configuration's faults.
 */
#include "forge/rules/journeyman_rules.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/json/json_fields.h"

// Must precede the first use of the enum's names, or the general template would be instantiated
// instead.
template <>
struct gf::json::EnumNames<glintfall::JourneymanReward> {
    static constexpr std::string_view typeName = "JourneymanReward";
    // Position equals the enumerator's numeric value, because ToString indexes this list with it.
    static constexpr std::array<std::string_view, 8> names{"TimeBooster1", "TimeBooster5",   "TimeBooster10",
                                                           "HorizontalBomb", "VerticalBomb", "Dynamite",
                                                           "ColorBomb",    "Coins"};
};

namespace glintfall {

std::string InventoryKey(JourneymanReward type) {
    switch (type) {
        case JourneymanReward::TimeBooster1: return "timeBooster1PPK";
        case JourneymanReward::TimeBooster5: return "timeBooster5PPK";
        case JourneymanReward::TimeBooster10: return "timeBooster10PPK";
        case JourneymanReward::HorizontalBomb: return "num_boosters_0";
        case JourneymanReward::VerticalBomb: return "num_boosters_1";
        case JourneymanReward::Dynamite: return "num_boosters_2";
        case JourneymanReward::ColorBomb: return "num_boosters_3";
        case JourneymanReward::Coins: return "num_coins";
    }
    // Reached only by a value outside the enumeration; callers then get an empty key.
    return {};
}

const char* ToString(JourneymanReward type) {
    // A negative value becomes a very large index here and so ends as "?".
    const auto i = static_cast<size_t>(type);
    using Names = gf::json::EnumNames<JourneymanReward>;
    return i < Names::names.size() ? Names::names[i].data() : "?";
}

void RewardPoolItem::Reflect(gf::json::Fields& f) {
    f("rewardType", rewardType);
    f("count", count);
}

void JourneymanLevelData::Reflect(gf::json::Fields& f) {
    f("lvl", lvl);
    f("levelPrice", levelPrice);
    f("poolLevel", poolLevel);
}

void JourneymanData::Reflect(gf::json::Fields& f) {
    f("rewardsPool", rewardsPool);
    f("timePeriods", timePeriods);
    f("rewardIcons", rewardIcons);
    f("levels", levels);
}

std::optional<JourneymanLevelData> JourneymanData::LevelData(int level) const {
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) return std::nullopt;
    return levels[static_cast<size_t>(level)];
}

std::optional<JourneymanLevelData> JourneymanData::NextLevelData(int level) const {
    // -1 is accepted and leads to level 0; the last level has no successor and gives an empty
    // result.
    if (level < -1) return std::nullopt;
    return LevelData(level + 1);
}

int JourneymanData::SearchDuration(int searchesStarted) const {
    if (timePeriods.empty()) return 0;
    const size_t n = searchesStarted < 0 ? 0 : static_cast<size_t>(searchesStarted);
    // Searches beyond the list repeat its last period: with periods 10, 20 and 30, the first
    // search takes 10 and the sixth takes 30.
    return timePeriods[std::min(n, timePeriods.size() - 1)];
}

std::optional<RewardPoolItem> JourneymanData::DetermineReward(const JourneymanLevelData& level,
                                                              const std::function<int(int, int)>& range) const {
    // Pool level 3 in a pool of 8 allows indices 0 to 2; a level larger than the pool is cut to
    // its size.
    const int size = std::min<int>(level.poolLevel, static_cast<int>(rewardsPool.size()));
    if (size <= 0) return std::nullopt;
    int index = range ? range(0, size) : 0;
    // Protects the access below from a source that returns its upper bound; without a source the
    // first reward is taken.
    index = std::clamp(index, 0, size - 1);
    return rewardsPool[static_cast<size_t>(index)];
}

std::optional<std::string> JourneymanData::Icon(JourneymanReward type) const {
    const auto it = rewardIcons.find(static_cast<int>(type));
    if (it == rewardIcons.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> JourneymanData::UnlockIcon(const JourneymanLevelData& nextLevel) const {
    // Picks the last reward the next level admits: pool level 4 means index 3.
    const int index = nextLevel.poolLevel - 1;
    if (index < 0 || static_cast<size_t>(index) >= rewardsPool.size()) return std::nullopt;
    return Icon(rewardsPool[static_cast<size_t>(index)].rewardType);
}

std::vector<std::string> JourneymanData::Validate() const {
    std::vector<std::string> faults;
    if (timePeriods.empty()) faults.push_back("timePeriods is empty");
    for (size_t i = 0; i < timePeriods.size(); ++i)
        if (timePeriods[i] < 0) faults.push_back("timePeriods[" + std::to_string(i) + "] is negative");
    for (size_t i = 0; i < levels.size(); ++i) {
        const JourneymanLevelData& l = levels[i];
        // Testing for less than 1 first keeps a negative level from being cast to a huge unsigned
        // one.
        if (l.poolLevel < 1 || static_cast<size_t>(l.poolLevel) > rewardsPool.size())
            faults.push_back("levels[" + std::to_string(i) + "].poolLevel " + std::to_string(l.poolLevel) +
                             " is outside 1.." + std::to_string(rewardsPool.size()));
        if (l.levelPrice < 0) faults.push_back("levels[" + std::to_string(i) + "].levelPrice is negative");
    }
    for (size_t i = 0; i < rewardsPool.size(); ++i)
        if (rewardsPool[i].count <= 0) faults.push_back("rewardsPool[" + std::to_string(i) + "].count is not positive");
    return faults;
}

std::string SavedJourneymanReward::ToJson() const {
    nlohmann::json j;
    // Saved as a number, so renumbering the enumerators would change the meaning of existing
    // saves.
    j["rewardType"] = static_cast<int>(item.rewardType);
    j["count"] = item.count;
    if (search) j["search"] = *search;
    return j.dump();
}

std::optional<SavedJourneymanReward> SavedJourneymanReward::FromJson(const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value, which the object test
    // then rejects.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto type = j.find("rewardType");
    const auto count = j.find("count");
    if (type == j.end() || count == j.end() || !type->is_number_integer() || !count->is_number_integer())
        return std::nullopt;
    const auto value = type->get<int64_t>();
    // Checked at full width before the cast, so a large number cannot shrink into a valid reward.
    if (value < 0 || value >= kJourneymanRewardCount) return std::nullopt;
    SavedJourneymanReward saved;
    saved.item.rewardType = static_cast<JourneymanReward>(value);
    // A saved count of -3 becomes 0 and 5000000 becomes 1000000.
    saved.item.count = static_cast<int>(std::clamp<int64_t>(count->get<int64_t>(), 0, 1'000'000));
    // Optional: an absent or non-integer value leaves `search` unset without rejecting the reward.
    if (const auto search = j.find("search"); search != j.end() && search->is_number_integer())
        saved.search = static_cast<int>(search->get<int64_t>());
    return saved;
}

}  // namespace glintfall
